#!/usr/bin/env bash
# The upgrade from the earlier layout, which kept the access codes as a plain file beside the
# program: the package's maintainer scripts run as dpkg runs them (preinst, the unpack that
# puts the link in the file's place, postinst) in a root of their own (DPKG_ROOT), with the
# built program behind the installed path. A changed code is carried into the conffile hashed
# and is the one accepted, a code left as delivered leaves the conffile as delivered, a code
# that cannot be carried leaves the old file for root alone and says what to do, and nothing
# of the old plain file stays behind elsewhere.
set -euo pipefail
source_dir=$1
program=$2
scripts=$source_dir/resources/debian
delivered=$source_dir/resources/config/Zugangscodes.ini
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED ($case): $*" >&2; exit 1; }

# The plain file of the earlier layout with its delivered codes, some of them replaced (pairs
# of key and value).
old_file() {
    local edits=()
    while [ $# -ge 2 ]; do
        edits+=(-e "s/^$1=[^\r]*/$1 = $2/")
        shift 2
    done
    printf '[Zugangscodes]\r\nMastercode=KePoTr\r\nFesterBenutzercode=qqqqqq\r\nServicecode=861790\r\nFreischaltcode=Kimplor\r\nSchluesselwortcode=EtLos\r\n' |
        sed "${edits[@]}"
}
accepts() { # accepts <key> <code>: whether the conffile's entry holds that code
    local stored
    stored=$(sed -n "s/^$1=//p" "$root/etc/korvalinde/Zugangscodes.ini")
    printf '%s\n' "$2" | perl -e 'my $c = <STDIN>; chomp $c; exit(crypt($c, $ARGV[0]) eq $ARGV[0] ? 0 : 1)' "$stored"
}

upgrade() { # upgrade <key> <value>...: the earlier layout with those entries (after $bom, when
              # set), then this package over it
    root=$work/$case
    mkdir -p "$root/usr/lib/korvalinde"
    { printf '%b' "${bom:-}"; old_file "$@"; } > "$root/usr/lib/korvalinde/Zugangscodes.ini"
    chmod 644 "$root/usr/lib/korvalinde/Zugangscodes.ini"
    DPKG_ROOT=$root sh "$scripts/preinst" upgrade 1.0.0.2000
    # What dpkg unpacks: the conffile as delivered and the link in the old file's place.
    mkdir -p "$root/etc/korvalinde"
    cp "$delivered" "$root/etc/korvalinde/Zugangscodes.ini"
    ln -sfn /etc/korvalinde/Zugangscodes.ini "$root/usr/lib/korvalinde/Zugangscodes.ini"
    ln -s "$program" "$root/usr/lib/korvalinde/Korvalinde100"
    said=$(DPKG_ROOT=$root sh "$scripts/postinst" configure 1.0.0.2000)
}

case="a changed service code"
upgrade Servicecode 424242
accepts Servicecode 424242 || fail "the changed code is not the one accepted"
accepts Servicecode 861790 && fail "the delivered code is still accepted"
grep -q 424242 "$root/etc/korvalinde/Zugangscodes.ini" && fail "the code stands in the clear"
for key in Mastercode FesterBenutzercode Freischaltcode Schluesselwortcode; do
    [ "$(grep "^$key=" "$root/etc/korvalinde/Zugangscodes.ini")" = "$(grep "^$key=" "$delivered")" ] ||
        fail "$key changed"
done
[[ "$said" == *Servicecode* ]] || fail "postinst said: $said"
[ "$(printf '%s\n' "$said" | wc -l)" = 1 ] || fail "postinst said more than one line: $said"

case="a changed service code in a file an editor began with a byte-order mark"
bom='\357\273\277' upgrade Servicecode 424242
accepts Servicecode 424242 || fail "the changed code is not carried: $said"
[[ "$said" == *Servicecode* ]] || fail "postinst said: $said"

case="a changed fixed user code"
upgrade FesterBenutzercode abcdef
grep -qx "FesterBenutzercode=abcdef" "$root/etc/korvalinde/Zugangscodes.ini" || fail "the user code is not carried"
[ "$(grep -c '^Servicecode=' "$root/etc/korvalinde/Zugangscodes.ini")" = 1 ] || fail "entries doubled"

case="every code as delivered"
upgrade Servicecode 861790
cmp -s "$delivered" "$root/etc/korvalinde/Zugangscodes.ini" || fail "the conffile is no longer as delivered"
[ -z "$said" ] || fail "postinst said: $said"

case="a code the program cannot take"
upgrade Schluesselwortcode "viel zu lang fuer ein Schluesselwort"
cmp -s "$delivered" "$root/etc/korvalinde/Zugangscodes.ini" || fail "the conffile changed"
left=$root/etc/korvalinde/Zugangscodes.ini.alt
[ -f "$left" ] || fail "the old file is not kept"
[ "$(stat -c %a "$left")" = 600 ] || fail "the kept file has mode $(stat -c %a "$left")"
[[ "$said" == *"--set-code"* && "$said" == *Zugangscodes.ini.alt* ]] || fail "postinst said: $said"
[[ "$said" == *"nicht übernommen: Schluesselwortcode;"* && "$said" == *"übernommen: keine;"* ]] || fail "postinst said: $said"
[ "$(printf '%s\n' "$said" | wc -l)" = 1 ] || fail "postinst said more than one line: $said"

case="one code carried and one not"
upgrade Servicecode 424242 Schluesselwortcode "viel zu lang fuer ein Schluesselwort"
accepts Servicecode 424242 || fail "the code that could be carried is not"
[ -f "$root/etc/korvalinde/Zugangscodes.ini.alt" ] || fail "the old file is not kept"
[[ "$said" == *"nicht übernommen: Schluesselwortcode; übernommen: Servicecode;"* ]] || fail "postinst said: $said"
[ "$(printf '%s\n' "$said" | wc -l)" = 1 ] || fail "postinst said more than one line: $said"

# A purge after such an upgrade: dpkg takes the conffile, postrm what the maintainer scripts
# made beside it (the old codes, the lock of their changes), and the folder goes with them.
dpkg_purge() {
    DPKG_ROOT=$root sh "$scripts/postrm" remove
    [ -f "$root/etc/korvalinde/Zugangscodes.ini.alt" ] || fail "a remove took the administrator's old codes"
    rm -f "$root/etc/korvalinde/Zugangscodes.ini"
    DPKG_ROOT=$root sh "$scripts/postrm" purge
}
dpkg_purge
[ ! -e "$root/etc/korvalinde" ] || fail "the purge left $(ls -A "$root/etc/korvalinde" | tr '\n' ' ')"
case="a purge with a file of the administrator's beside the codes"
upgrade Schluesselwortcode "viel zu lang fuer ein Schluesselwort"
echo "; notes" > "$root/etc/korvalinde/notizen.txt"
dpkg_purge
[ "$(ls -A "$root/etc/korvalinde")" = notizen.txt ] || fail "the purge left $(ls -A "$root/etc/korvalinde" | tr '\n' ' ')"

for case in "a changed service code" "a changed fixed user code" "every code as delivered" "a code the program cannot take" \
            "one code carried and one not"; do
    [ ! -e "$work/$case/var/lib/korvalinde" ] || fail "the copy kept aside is left behind"
done

case="an upgrade given up"
root=$work/given-up
mkdir -p "$root/usr/lib/korvalinde"
old_file Servicecode 424242 > "$root/usr/lib/korvalinde/Zugangscodes.ini"
DPKG_ROOT=$root sh "$scripts/preinst" upgrade 1.0.0.2000
[ "$(stat -c %a "$root/var/lib/korvalinde/Zugangscodes.ini.alt")" = 600 ] || fail "the copy is readable by others"
DPKG_ROOT=$root sh "$scripts/postrm" abort-upgrade 1.0.0.2000
[ ! -e "$root/var/lib/korvalinde" ] || fail "the copy kept aside is left behind"

case="an upgrade within this layout"
root=$work/within
mkdir -p "$root/usr/lib/korvalinde" "$root/etc/korvalinde"
cp "$delivered" "$root/etc/korvalinde/Zugangscodes.ini"
# Led to the conffile inside this root, as the package's link leads to it on a machine.
ln -s ../../../etc/korvalinde/Zugangscodes.ini "$root/usr/lib/korvalinde/Zugangscodes.ini"
DPKG_ROOT=$root sh "$scripts/preinst" upgrade 1.0.0.2000+900
[ ! -e "$root/var/lib/korvalinde" ] || fail "a link was taken for the old layout's file"
echo "codes upgrade: every case passed"
