# SPDX-License-Identifier: MIT
# Helpers that give every target of the project the same flags.

function(vek_target_flags target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_compile_definitions(${target} PRIVATE QT_NO_URL_CAST_FROM_STRING QT_NO_SIGNALS_SLOTS_KEYWORDS)
endfunction()

# vek_library(name SOURCES ... DEPS ...): a subsystem library whose headers are reached from the
# repository root ("platform/runtime/text.h", "core/settings.h").
function(vek_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  vek_target_flags(${name})
endfunction()

# vek_test(name SOURCES ... DEPS ...): a GoogleTest program registered with CTest. Its main() sets the
# offscreen platform and creates the application object (tests/fixtures/test_main.cpp).
function(vek_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} vek_testsupport GTest::gtest GTest::gmock)
  vek_target_flags(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# vek_bench(name SOURCES ... DEPS ...): a Google Benchmark program (not run by the tests).
function(vek_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  vek_target_flags(${name})
endfunction()
