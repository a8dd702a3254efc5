#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzzers with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and runs each
# for FUZZ_TIME seconds, FUZZ_JOBS at a time, then reports the inputs each ran and what it found.
# Seeds come from fuzz/corpus; new inputs and findings stay under build/fuzz/runs.
# A finding is a crash, a leak, or an input that ran longer than one second.
set -euo pipefail
cd "$(dirname "$0")/.."
FUZZ_TIME=${FUZZ_TIME:-60}
FUZZ_JOBS=${FUZZ_JOBS:-1}
JOBS=${JOBS:-$(nproc)}
BUILD=build/fuzz
TARGETS=(${FUZZ_TARGETS:-selection mspdi link_text duration_text vek_ini saplogon_ini})

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DVEK_SANITIZE=ON -DVEK_FUZZ=ON -DVEK_TESTS=OFF -DVEK_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target "${TARGETS[@]/#/fuzz_}"

run() {
  local target=$1 work="$BUILD/runs/$1"
  rm -rf "$work/artifacts" && mkdir -p "$work/corpus" "$work/artifacts"
  # The first corpus folder takes the new inputs; the repository's seeds are only read. The crash
  # reproducers (some of them megabytes) are replayed by the tests, not mutated here.
  ASAN_OPTIONS=detect_leaks=1 "$BUILD/fuzz/fuzz_$target" -max_total_time="$FUZZ_TIME" -timeout=1 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
    "$work/corpus" "fuzz/corpus/$target" >"$work/log" 2>&1 || true
}

for ((i = 0; i < ${#TARGETS[@]}; i += FUZZ_JOBS)); do
  for target in "${TARGETS[@]:i:FUZZ_JOBS}"; do run "$target" & done
  wait
done

status=0
printf '%-14s %12s %9s  %s\n' target inputs findings seconds
for target in "${TARGETS[@]}"; do
  work="$BUILD/runs/$target"
  inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)
  findings=$(find "$work/artifacts" -type f | wc -l)
  printf '%-14s %12s %9s  %s\n' "$target" "${inputs:-?}" "$findings" "$FUZZ_TIME"
  if [[ $findings -gt 0 || -z $inputs ]]; then
    status=1
    find "$work/artifacts" -type f -printf '  %p\n'
    echo "  log: $work/log"
  fi
done
exit $status
