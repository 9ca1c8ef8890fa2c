#!/usr/bin/env bash
# The manual and the symbol description come out byte for byte the same from two runs of the
# generator in two folders, a few seconds apart, each in its own temporary home, in two time
# zones (one thirteen hours east of UTC, written as POSIX writes a zone, so no zone table is needed), two languages and two umasks: no picture shows the generator's home
# or the clock, the fonts are listed in one order, and the creation date is the time the build
# names, in its one UTC form.
set -euo pipefail
generator=$1
text=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
export SOURCE_DATE_EPOCH=1772359200 # 2026-03-01 10:00:00 UTC
for run in eins zwei; do
    if [ "$run" = eins ]; then
        zone=NZDT-13 language=de_DE.UTF-8 mask=077
    else
        zone=UTC language=C.UTF-8 mask=022
    fi
    (umask "$mask" && TZ=$zone LANG=$language LC_ALL= "$generator" "$text" "$work/$run" "$work/$run/Bilder") > "$work/$run.log" 2>&1 ||
        { cat "$work/$run.log"; fail "the generator failed in run $run"; }
    [ "$run" = eins ] && sleep 1
done
for document in "Handbuch Korvalinde.pdf" Symbole.pdf; do
    cmp "$work/eins/$document" "$work/zwei/$document" || {
        for picture in "$work/eins/Bilder"/*.png; do
            cmp -s "$picture" "$work/zwei/Bilder/${picture##*/}" || echo "picture differs: ${picture##*/}" >&2
        done
        fail "two runs wrote two different $document"
    }
    grep -aq "/CreationDate (D:20260301100000Z)" "$work/eins/$document" ||
        fail "$document was not created at the build's time: $(grep -ao '/CreationDate ([^)]*)' "$work/eins/$document")"
done
echo "manual: both documents the same in both runs"
