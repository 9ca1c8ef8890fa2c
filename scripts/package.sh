#!/usr/bin/env bash
# Builds the Debian package build-package/korvalinde_<version>_amd64.deb from a clean configure
# of a Release build with Debian's hardening flags: the installed tree of `cmake --install`,
# packed by CPack, with the libraries it needs read off its binaries.
#
#   bash scripts/package.sh [--test]
#
# --test first builds the tests with the same flags (build-hardened) and runs the whole suite
# there; a failing test stops the packaging.
set -euo pipefail
cd "$(dirname "$0")/.."
# The chamber symbols' file names are not ASCII: the archiver that CPack packs them with takes
# such names only in a UTF-8 locale, which a pristine machine (no LANG at all) has not chosen.
# Debian always carries C.UTF-8.
export LC_ALL=C.UTF-8
. scripts/deps.sh
KV_PACKAGES+=("${KV_PACKAGE_TOOLS[@]}")
with_tests=0
case "${1:-}" in
  --test) with_tests=1 ;;
  "") ;;
  *) echo "usage: bash scripts/package.sh [--test]" >&2; exit 2 ;;
esac
kv_install_missing

# Two builds of one commit make the same package, wherever and whenever they run: every time
# the build writes down (the manual's creation date, the resources' file times, the package's
# file times) is the built commit's, the modes do not follow the builder's umask, and the
# compiler is called as it is without a cache in front of it (ccache's rewriting of the
# source paths would defeat the path map below).
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if [ -e .git ] && SOURCE_DATE_EPOCH=$(git log -1 --format=%ct HEAD 2>/dev/null); then
    :
  else
    SOURCE_DATE_EPOCH=$(sed -n 's/^time=\([0-9][0-9]*\)$/\1/p' cmake/SourceVersion.txt)
  fi
fi
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  export SOURCE_DATE_EPOCH
else
  unset SOURCE_DATE_EPOCH
fi
umask 022
export CCACHE_DISABLE=1
# The machine is shared; the build takes at most six jobs.
jobs=$(nproc)
[ "$jobs" -gt 6 ] && jobs=6

# The flags Debian builds its packages with, every hardening feature on: stack protector,
# fortified calls, read-only relocations bound at start. CMake reads CXXFLAGS and LDFLAGS from
# the environment but not CPPFLAGS, so the preprocessor's join the compiler's.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS

if [ "$with_tests" = 1 ]; then
  rm -rf build-hardened
  cmake -S . -B build-hardened -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=ON -DCMAKE_INSTALL_PREFIX=/usr
  cmake --build build-hardened -j "$jobs"
  ctest --test-dir build-hardened -j "$jobs" --timeout 300 --output-on-failure
fi

rm -rf build-package
# Without precompiled headers: the compiler's image of a header is a dump of its memory, and
# what it is loaded into varies from run to run, and with it the order of the debug
# information the Build ID is computed from.
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DKV_TESTS=OFF -DKV_SHARED=OFF -DKV_PCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr
cmake --build build-package -j "$jobs"
(cd build-package && cpack -G DEB)
# CPack counts the command's link by the program it leads to; the package says what dpkg counts.
bash scripts/deb-installed-size.sh build-package/korvalinde_*.deb
ls -l build-package/korvalinde_*.deb
