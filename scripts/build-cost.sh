#!/usr/bin/env bash
# Builds a clean clone of this checkout's HEAD the way the test command does, with ccache off,
# and prints the wall and CPU seconds the build took. Usage: scripts/build-cost.sh [jobs]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
kv_install_missing
jobs=${1:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git clone -q --no-hardlinks . "$work/src"
export CCACHE_DISABLE=1
cmake -S "$work/src" -B "$work/build" -G Ninja -DKV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
start=$(date +%s.%N)
cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 || { tail -50 "$work/build.log"; exit 1; }
end=$(date +%s.%N)
# `times` must run in this shell, not in a subshell, to see the build's CPU time; its second
# line is what the children used (user, system), as 1m2.345s.
times >"$work/times"
read -r cu cs < <(sed -n 2p "$work/times" | sed 's/m/ /g; s/s//g' | awk '{print $1*60+$2, $3*60+$4}')
printf 'jobs %s  wall %.0f s  cpu %.0f s (user %.0f, system %.0f)\n' \
  "$jobs" "$(echo "$end - $start" | bc)" "$(echo "$cu + $cs" | bc)" "$cu" "$cs"
