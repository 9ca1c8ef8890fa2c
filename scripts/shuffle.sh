#!/usr/bin/env bash
# Runs every test program whole, its tests in an order shuffled by the seed, to find tests
# that pass alone but not after others (state left in globals, files, settings or a script
# of answers). Each program runs its tests twice in one process, the second round in another
# order, so a test must also pass after itself and after what its first round left behind.
# Builds like the test command first. Not part of CI.
# Usage: scripts/shuffle.sh [seed]   (1..99999; without one a seed is drawn and printed)
# KV_SHUFFLE_JOBS sets how many programs run at once, KV_BUILD_JOBS how many compilers the
# build runs (both default to the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
kv_install_missing
seed=${1:-$((RANDOM % 99999 + 1))}
jobs=${KV_SHUFFLE_JOBS:-$(nproc)}
cmake -S . -B build -G Ninja -DKV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build -j "${KV_BUILD_JOBS:-$(nproc)}"
logs=build/shuffle-$seed
rm -rf "$logs"
mkdir -p "$logs"
echo "seed $seed, logs in $logs"

run_one() {
  local dir=$1 program=$2 log=$3
  shift 3
  if (cd "$dir" && env "$@" "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_repeat=2) >"$log" 2>&1; then
    echo "passed  $(basename "$log" .log)"
  else
    echo "FAILED  $(basename "$log" .log)"
    touch "$log.failed"
    grep -E '^\[  FAILED  \]|ERROR: AddressSanitizer|runtime error:' "$log" | sort -u | head -20 | sed 's/^/        /'
  fi
}

n=0
while read -r dir program environment; do
  [ -n "$program" ] || continue
  n=$((n + 1))
  while [ "$(jobs -pr | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
  # A program that runs under more than one environment (the layout at two scales) gets one
  # log for each.
  log=$logs/$(printf '%02d' "$n")-$(basename "$program").log
  # shellcheck disable=SC2086
  run_one "$dir" "$program" "$log" $environment </dev/null &
done <build/test-programs.txt
wait
failed=$(find "$logs" -name '*.failed' | wc -l)
if [ "$failed" -ne 0 ]; then
  echo "seed $seed: $failed of $n program runs failed"
  exit 1
fi
echo "seed $seed: all $n program runs passed"
