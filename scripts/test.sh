#!/usr/bin/env bash
# Builds the project twice (plain, and with address and undefined-behaviour sanitizers) and runs
# every test in both builds; the plain build also makes the Debian package and checks it installed,
# and compiles the benchmark programs; then builds the fuzzing harnesses with clang and runs each for
# 30 s, failing on any finding. At the end it prints how long each stage took.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

export TZ=America/New_York LC_ALL=C.UTF-8 LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

started=$SECONDS
stage_started=$SECONDS
stages=()
stage_done() {  # NAME: the stage that just ended, with its time
  stages+=("$(printf '%-44s %4d s' "$1" $((SECONDS - stage_started)))")
  stage_started=$SECONDS
}

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
stage_done "plain build"
# Most tests wait on a child process, the service stand-in or a timer, so more of them run side by
# side than there are cores (the sanitizer build's tests keep the cores busier).
ctest --test-dir build --output-on-failure -j "$((jobs * 2))"
stage_done "plain build's tests"
bash scripts/package-check.sh build
stage_done "package check"
cmake --build build -j "$jobs" --target benchmarks
stage_done "benchmark programs (compiled, not run)"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTP_SANITIZE=ON -DTP_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs"
stage_done "sanitizer build"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$((jobs + 1))"
stage_done "sanitizer build's tests"

bash scripts/fuzz.sh 30
stage_done "fuzzing build and runs (30 s each)"

echo "== time taken"
printf '%s\n' "${stages[@]}"
printf '%-44s %4d s\n' "in all" $((SECONDS - started))
