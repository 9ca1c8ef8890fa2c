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
python3 scripts/check-alone.py build "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300
