#!/usr/bin/env bash
# Builds the Debian package build-package/korvalinde_<version>_amd64.deb from a clean configure
# of a Release build: the installed tree of `cmake --install`, packed by CPack, with the
# libraries it needs read off its binaries.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
KV_PACKAGES+=("${KV_PACKAGE_TOOLS[@]}")
kv_install_missing
rm -rf build-package
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr
cmake --build build-package -j "$(nproc)"
(cd build-package && cpack -G DEB)
ls -l build-package/korvalinde_*.deb
