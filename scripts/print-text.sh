#!/usr/bin/env bash
# Prints every entry of the print menu through the program's own path, each into a PDF file
# of its own, and keeps the text of each beside it, together with entries.log: what an entry
# showed instead of printing, or that it was disabled. The text is pdftotext's in the order the
# page writes it (-raw): the layout mode lines columns up by the widths of the texts, so a
# footer's other time of day would move blanks elsewhere on the page.
#
#   scripts/print-text.sh [BUILD_DIR] [OUT_DIR]      (defaults: build, BUILD_DIR/print-text)
#
# Two runs compare with: diff -r OUT_A OUT_B --exclude='*.pdf'
# What differs from run to run is replaced, so that two runs of the same printouts give the
# same text: the date and time in the footer line of each page by "#", the run's temporary
# folder (the data folder the footer names) by "/tmp/kvtest-#".
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-$build/print-text}
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
(
    cd "$build/tests/app"
    KV_PRINT_TEXT_DIR="$out" QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
        ./app_tests --gtest_filter='PrintProgramTest.EveryPrintMenuEntryIntoAPdfFileOfItsOwn' >"$out/run.log" 2>&1
) || { cat "$out/run.log"; exit 1; }
n=0
for pdf in "$out"/*.pdf; do
    [ -e "$pdf" ] || continue
    pdftotext -raw "$pdf" - |
        sed -E -e '/Erstellt mit/ s/[0-9]+([.:][0-9]+)+/#/g' -e 's#/tmp/kvtest-[A-Za-z0-9]+#/tmp/kvtest-\##g' >"${pdf%.pdf}.txt"
    n=$((n + 1))
done
rm -f "$out/run.log"
echo "$n printouts in $out"
