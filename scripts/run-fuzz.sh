#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a given time each, over its committed seed corpus
# (fuzz/corpus/<target>, read only) and a scratch corpus of its own; up to FUZZ_JOBS targets at
# once (default 1), each on one core, so the whole run takes the time of one target on a machine
# with enough cores. Prints one line per target with its executions; exits non-zero when any
# target found a fault (the input that shows it is kept in <build>/fuzz-artifacts/). The time-out
# per input is generous: on a loaded machine a stall of several seconds is no hang.
#   FUZZ_JOBS=N scripts/run-fuzz.sh BUILD_DIR SECONDS [TARGET...]
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:?build folder}
seconds=${2:?seconds per target}
shift 2
jobs=${FUZZ_JOBS:-1}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in "$build"/fuzz/*_fuzz; do targets+=("$(basename "$t")"); done
fi

artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"

# One target; its exit code goes to <build>/fuzz-<name>.code for the summary below.
run_one() {
  local name=$1
  local work="$build/fuzz-corpus/$name"
  mkdir -p "$work"
  "$build/fuzz/$name" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$artifacts/$name-" "$work" "fuzz/corpus/$name" \
    >"$build/fuzz-$name.log" 2>&1
  echo $? >"$build/fuzz-$name.code"
}

running=0
for name in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  run_one "$name" &
  running=$((running + 1))
done
wait

failed=0
for name in "${targets[@]}"; do
  log="$build/fuzz-$name.log"
  code=$(cat "$build/fuzz-$name.code" 2>/dev/null || echo 1)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  if [ "$code" -eq 0 ]; then
    echo "fuzz $name: ${runs:-?} executions in ${seconds} s, no finding"
  else
    echo "fuzz $name: FINDING after ${runs:-?} executions (exit $code), see $log"
    grep -E '^(==|SUMMARY|.*runtime error)' "$log" | head -20
    failed=1
  fi
done
exit $failed
