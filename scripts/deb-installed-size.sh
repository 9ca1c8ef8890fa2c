#!/usr/bin/env bash
# Sets the Installed-Size of a .deb as dpkg counts it: every regular file by its size rounded
# up to whole KiB, every other entry (a folder, a link) as 1 KiB. CPack measures a link by the
# file it leads to, so the command's link on the PATH counted the program a second time, and a
# folder by the 4 KiB its file system gives it. Only the control member is rewritten, with the
# names, order, owners and times its entries had; the files' archive stays as it was.
#
#   bash scripts/deb-installed-size.sh <package.deb>
set -euo pipefail
deb=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
members=$(ar t "$deb")
control=$(printf '%s\n' "$members" | grep '^control\.tar')
data=$(printf '%s\n' "$members" | grep '^data\.tar')
[ "$control" = control.tar.gz ] || { echo "deb-installed-size: no control.tar.gz in $deb" >&2; exit 1; }
ar x "$deb" "$control" "$data"

size=$(LC_ALL=C tar -tvf "$data" | awk '
  substr($1, 1, 1) == "-" { total += int(($3 + 1023) / 1024); next }
  { total += 1 }
  END { print total + 0 }')

mkdir control
tar -xzf "$control" -C control
entries=$(tar -tzf "$control")
grep -q '^Installed-Size: ' control/control || { echo "deb-installed-size: no Installed-Size in $deb" >&2; exit 1; }
touch -r control/control stamp
sed -i "s/^Installed-Size: .*/Installed-Size: $size/" control/control
touch -r stamp control/control
printf '%s\n' "$entries" > entries
tar -C control --no-recursion --owner=root:0 --group=root:0 --numeric-owner --format=gnu -cf - -T "$work/entries" \
  | gzip -9n > "$control.new"
mv "$control.new" "$control"
# Replaced in its place: dpkg wants the members in their order.
ar r "$deb" "$control"
[ "$(ar t "$deb")" = "$members" ] || { echo "deb-installed-size: the members of $deb changed their order" >&2; exit 1; }
echo "Installed-Size: $size"
