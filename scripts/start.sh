#!/usr/bin/env bash
# Builds the program and starts it; without a display it runs under a virtual one.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
kv_install_missing
cmake -S . -B build-app -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF
cmake --build build-app -j "$(nproc)"
exe=build-app/src/app/Korvalinde100
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a "$exe" "$@"
fi
exec "$exe" "$@"
