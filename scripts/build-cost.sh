#!/usr/bin/env bash
# Builds a clean clone of this checkout's HEAD the way the test command does, with ccache off,
# runs the suite as the test command does, then touches one source file and rebuilds and reruns
# that file's suite. Prints the wall seconds of each step, the build's CPU seconds and where they
# went: the translation units and links that cost most, summed by target as well.
# Usage: scripts/build-cost.sh [jobs]
# To measure on a given number of cores of a busy machine, pin it: taskset -c 0,1 scripts/build-cost.sh 2
# KV_COST_TOUCH names the file to touch (relative to the tree) and KV_COST_SUITE the ctest
# pattern that runs its tests; KV_COST_KEEP=1 keeps the clone and its build.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
kv_install_missing
jobs=${1:-$(nproc)}
touch_file=${KV_COST_TOUCH:-src/plan/Licht.cpp}
touch_suite=${KV_COST_SUITE:-':LichtTest$'}
work=$(mktemp -d)
if [ "${KV_COST_KEEP:-0}" = 1 ]; then
  echo "clone and build in $work"
else
  trap 'rm -rf "$work"' EXIT
fi
git clone -q --no-hardlinks . "$work/src"
export CCACHE_DISABLE=1

# Every compile and link goes through this launcher, which notes the CPU seconds it took
# against the file it made. `times` must run in the launcher's own shell to see its child.
cat >"$work/launch" <<'EOF'
#!/usr/bin/env bash
out=
prev=
for arg in "$@"; do
  [ "$prev" = -o ] && out=$arg
  prev=$arg
done
"$@"
rc=$?
times >"$KV_COST_LOG.$$"
sed -n 2p "$KV_COST_LOG.$$" | sed 's/m/ /g; s/s//g' | awk -v out="$out" '{print $1*60+$2+$3*60+$4, out}' >>"$KV_COST_LOG"
rm -f "$KV_COST_LOG.$$"
exit $rc
EOF
chmod +x "$work/launch"
export KV_COST_LOG=$work/cpu.log
: >"$KV_COST_LOG"

cmake -S "$work/src" -B "$work/build" -G Ninja -DKV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER_LAUNCHER="$work/launch" -DCMAKE_CXX_LINKER_LAUNCHER="$work/launch" >/dev/null

seconds() { date +%s.%N; }
span() { printf '%.0f' "$(echo "$2 - $1" | bc)"; }

start=$(seconds)
cmake --build "$work/build" -j "$jobs" >"$work/build.log" 2>&1 || { tail -50 "$work/build.log"; exit 1; }
end=$(seconds)
build_wall=$(span "$start" "$end")
# The CPU time of everything the build started, the launcher's bookkeeping included; it is
# this shell's children so far.
times >"$work/times"
read -r cu cs < <(sed -n 2p "$work/times" | sed 's/m/ /g; s/s//g' | awk '{print $1*60+$2, $3*60+$4}')

echo "== where the build's CPU went (seconds)"
echo "-- heaviest compiles and links"
sort -rn "$KV_COST_LOG" | head -15 | awk '{printf "%7.1f  %s\n", $1, $2}'
echo "-- by target"
awk '{t=$2; if (match(t, /CMakeFiles\/[^\/]*\.dir\//)) t=substr(t, RSTART+11, RLENGTH-16); else sub(/.*\//, "", t); s[t]+=$1} END {for (k in s) printf "%7.1f  %s\n", s[k], k}' \
  "$KV_COST_LOG" | sort -rn | head -15
echo "-- longest other steps (wall: code generators, moc, resources)"
awk 'NR > 1 && $4 !~ /\.o$/ && $4 !~ /^\// {printf "%7.1f  %s\n", ($2 - $1) / 1000, $4}' "$work/build/.ninja_log" \
  | sort -rn | head -5

start=$(seconds)
test_rc=0
ctest --test-dir "$work/build" --output-on-failure -j "$jobs" --timeout 300 >"$work/test.log" 2>&1 || test_rc=$?
end=$(seconds)
test_wall=$(span "$start" "$end")
tail -3 "$work/test.log"

sleep 1
touch "$work/src/$touch_file"
start=$(seconds)
cmake --build "$work/build" -j "$jobs" >"$work/rebuild.log" 2>&1 || { tail -50 "$work/rebuild.log"; exit 1; }
rebuilt=$(seconds)
retest_rc=0
ctest --test-dir "$work/build" --output-on-failure -j "$jobs" --timeout 300 -R "$touch_suite" \
  >"$work/retest.log" 2>&1 || retest_rc=$?
end=$(seconds)
suites=$(grep -c 'Test *#' "$work/retest.log" || true)

echo "== summary"
printf 'jobs %s  build wall %s s  cpu %.0f s (user %.0f, system %.0f)\n' \
  "$jobs" "$build_wall" "$(echo "$cu + $cs" | bc)" "$cu" "$cs"
printf 'suite wall %s s (ctest exit %s)\n' "$test_wall" "$test_rc"
printf 'together %s s\n' "$((build_wall + test_wall))"
printf 'touch %s: rebuild %s s, its %s suites (%s) %s s, together %s s (ctest exit %s)\n' \
  "$touch_file" "$(span "$start" "$rebuilt")" "$suites" "$touch_suite" "$(span "$rebuilt" "$end")" \
  "$(span "$start" "$end")" "$retest_rc"
[ "$test_rc" -eq 0 ] && [ "$retest_rc" -eq 0 ]
