#!/usr/bin/env bash
# Installs the built tree into a temporary prefix as `cmake --install` does for the package,
# then starts the installed program through the command on its PATH, as the desktop entry
# does, under the offscreen platform: it must resolve the link to the folder of its own files,
# find there its manual and symbol description under the names its string table gives, and
# stay up. The installed tree must hold the desktop
# entry, the data file type, the icons, the standard chamber symbols the build drew, what a
# Debian package carries besides (copyright, changelog, manual page, metainfo), and the access
# codes below its etc folder.
set -euo pipefail
build=$1
cmake=$2
work=$(mktemp -d)
pid=
# The program and the tracer run in a session of their own, which ends whole.
cleanup() {
  if [ -n "$pid" ]; then
    kill -KILL -- "-$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" > "$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }

own=$prefix/lib/korvalinde
for f in Korvalinde100 setup Zugangscodes.ini FeiertageNachBundesland.xml "Handbuch Korvalinde.pdf" Symbole.pdf \
         ../../share/applications/korvalinde.desktop ../../share/mime/packages/korvalinde.xml \
         ../../share/icons/hicolor/scalable/apps/korvalinde.svg ../../share/icons/hicolor/48x48/apps/korvalinde.png \
         ../../share/doc/korvalinde/copyright ../../share/doc/korvalinde/changelog.gz ../../share/man/man1/korvalinde.1.gz \
         ../../share/metainfo/invalid.valmerik.korvalinde.metainfo.xml ../../etc/korvalinde/Zugangscodes.ini; do
  [ -f "$own/$f" ] || fail "not installed: $own/$f"
done
[ -x "$own/Korvalinde100" ] && [ -x "$own/setup" ] || fail "the programs are not executable"
[ -L "$prefix/bin/korvalinde" ] || fail "no command on the PATH"
[ "$(readlink "$prefix/bin/korvalinde")" = ../lib/korvalinde/Korvalinde100 ] || fail "the command is no relative link"
built_symbols=$(cd "$build/src/app/Masken" && find . -type f | sort)
[ -n "$built_symbols" ] || fail "the build drew no symbols"
[ "$(cd "$own/Masken" && find . -type f | sort)" = "$built_symbols" ] || fail "the installed symbols differ from the built ones"
diff -r "$build/src/app/Masken" "$own/Masken" > /dev/null || fail "an installed symbol differs in its bytes"
grep -q '^Exec=korvalinde %f$' "$prefix/share/applications/korvalinde.desktop" || fail "the entry starts no file"
grep -q 'glob pattern="\*.kvd"' "$prefix/share/mime/packages/korvalinde.xml" || fail "no file type for *.kvd"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ASAN_OPTIONS=detect_leaks=0 "$own/Korvalinde100" --version)
version=${version#Korvalinde }
zcat "$prefix/share/doc/korvalinde/changelog.gz" | head -1 | grep -qF "korvalinde ($version) " \
  || fail "the changelog's entry is not of version $version"
grep -qF "<release version=\"$version\"" "$prefix/share/metainfo/invalid.valmerik.korvalinde.metainfo.xml" \
  || fail "the metainfo names another release than $version"

# The access codes are the installation's settings below its etc folder, found beside the
# program through a link; the command that sets one writes there and leaves the link a link.
codes=$prefix/etc/korvalinde/Zugangscodes.ini
[ -L "$own/Zugangscodes.ini" ] || fail "the access codes beside the program are no link"
[ "$(readlink -f "$own/Zugangscodes.ini")" = "$(readlink -f "$codes")" ] || fail "the link does not lead to $codes"
export ASAN_OPTIONS=detect_leaks=0
printf '777777\n' | "$prefix/bin/korvalinde" --set-code service > /dev/null 2> "$work/set.log" \
  || { cat "$work/set.log"; fail "--set-code"; }
[ -L "$own/Zugangscodes.ini" ] || fail "--set-code replaced the link by a file"
grep -q '^Servicecode=\$y\$' "$codes" || fail "the new service code is not stored as a hash"
! grep -q 777777 "$codes" || fail "the new service code stands in the clear"
grep -q '^FesterBenutzercode=qqqqqq$' "$codes" || fail "--set-code lost the fixed user code"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/korvalinde" --version | grep -q '^Korvalinde [0-9.]*' \
  || fail "--version without a display"

# The program started from another folder, as a menu starts it, with a home of its own.
mkdir -p "$work/home" "$work/elsewhere"
cd "$work/elsewhere"
HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/home QT_QPA_PLATFORM=offscreen \
  ASAN_OPTIONS=detect_leaks=0 PATH="$prefix/bin:$PATH" \
  setsid strace -f -qq -e trace=openat,newfstatat,statx,stat,lstat -o "$work/trace" korvalinde > "$work/out.log" 2>&1 &
pid=$!

# Up to two minutes for a sanitizer build to reach its first showing, which looks for the manual.
manual="\"$own/Handbuch Korvalinde.pdf\""
for _ in $(seq 1 240); do
  grep -qF "$manual" "$work/trace" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || { cat "$work/out.log"; fail "the program ended before its first showing"; }
  sleep 0.5
done
grep -F "$manual" "$work/trace" | grep -qv ENOENT || { cat "$work/out.log"; fail "the manual was not found beside the program"; }
grep -F "\"$own/Symbole.pdf\"" "$work/trace" | grep -qv ENOENT || fail "the symbol description was not found"
sleep 3
kill -0 "$pid" 2>/dev/null || { cat "$work/out.log"; fail "the program did not stay up"; }
echo "installed program up: $own"
