#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs all tests.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
kv_install_missing
jobs=$(nproc)
cmake -S . -B build -G Ninja -DKV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build -j "$jobs"
# The batched build hides a source or a header that compiles only in the company of others.
# Checking that costs as much processor time again as the build, most of it spent loading the
# precompiled headers into each of some seven hundred units, so it runs where KV_CHECK_ALONE=1
# asks for it, as CI does (.ci/run); by hand after a build: python3 scripts/check-alone.py build.
# That check needs nothing the tests make and the tests nothing of it, and the tests leave the
# processors idle while they wait on their lines and timers: it runs beside them at the lowest
# priority, so that it takes only the time they leave, and says what it found after them.
check_log=build/check-alone.log
check=
if [ "${KV_CHECK_ALONE:-0}" = 1 ]; then
    nice -n 19 python3 scripts/check-alone.py build "$jobs" >"$check_log" 2>&1 &
    check=$!
fi
tests_rc=0
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300 || tests_rc=$?
check_rc=0
if [ -n "$check" ]; then
    wait "$check" || check_rc=$?
    cat "$check_log"
fi
[ "$tests_rc" -eq 0 ] && [ "$check_rc" -eq 0 ]
