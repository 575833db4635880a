#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ (clang, with the address and undefined-behaviour
# sanitizers, in build-fuzz) and runs each for SECONDS (default 30), starting from its seed corpus
# in fuzz/corpus/<harness>/. The inputs a run finds worth keeping go to build-fuzz/corpus/<harness>/
# (the next run starts from them too); a crash, a sanitizer report, a hang or a leak is written to
# build-fuzz/findings/ and makes the script fail. The harnesses run side by side, one per core. One
# line per harness tells its executions and corpus; the whole output of each run is in
# build-fuzz/logs/.
#
#   scripts/fuzz.sh [SECONDS] [HARNESS...]     (all harnesses when none is named)
#   FUZZ_BUILD=0 skips the build (for runs side by side on one build); FUZZ_BIN names another
#   folder of built harnesses (a copy, so that a rebuild cannot replace them during a long run).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
[ $# -gt 0 ] && shift
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for source in fuzz/fuzz_*.cpp; do harnesses+=("$(basename "$source" .cpp)"); done
fi

if [ "${FUZZ_BUILD:-1}" != 0 ]; then
  bash scripts/install-deps.sh
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTP_FUZZ=ON -DTP_BUILD_GUI=OFF -DTP_BUILD_BENCH=OFF >/dev/null
  cmake --build build-fuzz --target fuzzers -j "$(nproc)"
fi

# The harnesses that read files write one per input: a memory file system keeps that quick.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

mkdir -p build-fuzz/findings build-fuzz/logs
# Runs one harness; its line of outcome goes to build-fuzz/logs/<harness>.outcome.
fuzz_one() {
  local harness=$1 status=0
  local work=build-fuzz/corpus/$harness log=build-fuzz/logs/$harness.log
  mkdir -p "$work"
  "${FUZZ_BIN:-build-fuzz/bin}/$harness" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
    -artifact_prefix="build-fuzz/findings/$harness-" "$work" "fuzz/corpus/$harness" >"$log" 2>&1 || status=$?
  local runs corpus
  runs=$(grep -o 'Done [0-9]* runs' "$log" | grep -o '[0-9]*' || true)
  corpus=$(grep -o 'corp: [0-9]*/[0-9]*[a-zA-Z]*' "$log" | tail -1 | cut -d' ' -f2 || true)
  if [ "$status" -eq 0 ]; then
    echo "$harness: ${runs:-?} executions in ${seconds} s, corpus ${corpus:-?} (inputs/bytes), no finding"
  else
    echo "$harness: FINDING (exit $status) after ${runs:-?} executions; see $log and build-fuzz/findings/"
    grep -E 'ERROR|SUMMARY|runtime error|deadly signal|Test unit written' "$log" | head -n 8 || true
  fi >"build-fuzz/logs/$harness.outcome"
  return "$status"
}

# As many harnesses at a time as the machine has cores (FUZZ_JOBS sets another number).
jobs=${FUZZ_JOBS:-$(nproc)}
running=0
for harness in "${harnesses[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_one "$harness" &
  running=$((running + 1))
done
wait || true

failed=()
for harness in "${harnesses[@]}"; do
  cat "build-fuzz/logs/$harness.outcome"
  grep -q ': FINDING' "build-fuzz/logs/$harness.outcome" && failed+=("$harness")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]}"
  exit 1
fi
