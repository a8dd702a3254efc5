# SPDX-License-Identifier: MIT
# The two commands of the README: `make run` and `make test`.

BUILD_PACKAGES := cmake ninja-build g++ ccache pkgconf qt6-base-dev qt6-charts-dev libqt6opengl6-dev \
                  libsqlite3-dev libsodium-dev libxml2-dev libgtest-dev libgmock-dev libbenchmark-dev \
                  fonts-dejavu-core adwaita-icon-theme
TEST_PACKAGES  := xsltproc planner-data poppler-utils locales-all libreoffice-calc-nogui desktop-file-utils
FUZZ_PACKAGES  := clang libclang-rt-dev

JOBS     ?= $(shell nproc)
RUN_DIR  := build/run
TEST_DIR := build/test
PACKAGE_DIR := build/package

# Seconds each fuzzer runs, and how many run at once.
FUZZ_TIME ?= 60
FUZZ_JOBS ?= 1

.PHONY: run test bench fuzz package deps test-deps build-run build-test clean

deps:
	@tools/install-deps.sh $(BUILD_PACKAGES)

test-deps: deps
	@tools/install-deps.sh $(TEST_PACKAGES)

$(RUN_DIR)/build.ninja: | deps
	@cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEK_TESTS=OFF -DVEK_BENCH=ON >/dev/null

# The tests build with AddressSanitizer and UndefinedBehaviorSanitizer. The benchmarks build there too (not
# run), so that one which no longer compiles or links is caught by the tests and not first by `make run`.
$(TEST_DIR)/build.ninja: | deps
	@cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEK_SANITIZE=ON -DVEK_TESTS=ON -DVEK_BENCH=ON >/dev/null

build-run: deps $(RUN_DIR)/build.ninja
	@cmake --build $(RUN_DIR) -j $(JOBS)

build-test: test-deps $(TEST_DIR)/build.ninja
	@cmake --build $(TEST_DIR) -j $(JOBS)

run: build-run
	@tools/run-vek.sh $(RUN_DIR)

test: build-test
	@cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600

# The installation package: the package folder (build/package/bin: Install, setup.exe, vek, its tools and
# data) and a .deb of the same files in build/.
package: build-run
	@rm -rf $(PACKAGE_DIR)
	@cmake --install $(RUN_DIR) --prefix $(PACKAGE_DIR) --strip >/dev/null
	@cd $(RUN_DIR) && cpack -G DEB -B $(CURDIR)/build >/dev/null
	@echo "Package folder: $(PACKAGE_DIR)/bin (run Install there); Debian package: $$(ls build/vek_*.deb)"

bench: build-run
	@for b in $(RUN_DIR)/bench/*/bench_*; do [ -x "$$b" ] && "$$b"; done

# The fuzzers (clang, libFuzzer, ASan and UBSan); reports inputs run and findings per target.
fuzz: deps
	@tools/install-deps.sh $(FUZZ_PACKAGES)
	@FUZZ_TIME=$(FUZZ_TIME) FUZZ_JOBS=$(FUZZ_JOBS) JOBS=$(JOBS) tools/fuzz.sh

clean:
	rm -rf build
