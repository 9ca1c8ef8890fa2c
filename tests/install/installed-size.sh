#!/usr/bin/env bash
# The Installed-Size the package tells, on a small package CPack makes as it makes Korvalinde's:
# a program of exactly 1 MiB with a link to it on the PATH, a file a byte over 1 KiB and an
# empty one. dpkg counts 1024 + 2 + 0 KiB of files, 1 for the link and 1 for each of the four
# folders: 1031, where CPack counts the program twice and each folder as 4 KiB. Nothing else of
# the package changes.
set -euo pipefail
source_dir=$1
cmake=$2
cpack=$(dirname "$cmake")/cpack
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
mkdir "$work/src"
head -c 1048576 /dev/zero > "$work/src/program"
head -c 1025 /dev/zero > "$work/src/table"
: > "$work/src/empty"
cat > "$work/src/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(sizecheck VERSION 1.0 LANGUAGES NONE)
install(PROGRAMS program DESTINATION lib/sizecheck)
install(FILES table empty DESTINATION lib/sizecheck)
install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
file(CREATE_LINK ../lib/sizecheck/program \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/sizecheck\" SYMBOLIC)")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT "Test <test@test.invalid>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
CMAKE
"$cmake" -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_INSTALL_PREFIX=/usr > "$work/log" 2>&1 || { cat "$work/log"; fail configure; }
(cd "$work/build" && "$cpack" -G DEB > "$work/log" 2>&1) || { cat "$work/log"; fail cpack; }
deb=$(ls "$work"/build/sizecheck_*.deb)
cp "$deb" "$work/before.deb"
echo "CPack: $(dpkg-deb -f "$deb" Installed-Size) KiB"

bash "$source_dir/scripts/deb-installed-size.sh" "$deb" > /dev/null
size=$(dpkg-deb -f "$deb" Installed-Size)
[ "$size" = 1031 ] || fail "Installed-Size is $size, not 1031"
# The rest of the control data and every file stay as they were; the package still checks.
diff <(dpkg-deb -f "$work/before.deb" | grep -v '^Installed-Size:') <(dpkg-deb -f "$deb" | grep -v '^Installed-Size:') \
  || fail "a control field changed"
diff <(dpkg-deb -c "$work/before.deb") <(dpkg-deb -c "$deb") || fail "the files changed"
mkdir "$work/a" "$work/b"
dpkg-deb -e "$work/before.deb" "$work/a"
dpkg-deb -e "$deb" "$work/b"
cmp "$work/a/md5sums" "$work/b/md5sums" || fail "md5sums changed"
[ "$(ar t "$deb" | tr '\n' ' ')" = "debian-binary control.tar.gz data.tar.gz " ] || fail "the members are $(ar t "$deb")"
# Run twice, the same package.
cp "$deb" "$work/again.deb"
bash "$source_dir/scripts/deb-installed-size.sh" "$work/again.deb" > /dev/null
cmp "$deb" "$work/again.deb" || fail "a second run changed the package"
