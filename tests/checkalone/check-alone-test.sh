#!/usr/bin/env bash
# The check that every source compiles alone, on a build of its own: one batch whose first source
# cannot stand alone (the build's compile of the batch says so), one with a second source that
# compiles only after the first, and a source of a target that is not batched. Only the second
# source is the check's to find.
set -euo pipefail
root=$1
fixture=$root/tests/checkalone/fixture
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/build"
batch() {
  local out=$work/build/$1
  shift
  : >"$out"
  for source in "$@"; do printf '#include "%s"\n\n' "$fixture/$source" >>"$out"; done
}
batch unity_0_cxx.cxx Leading.cpp First.cpp
batch unity_1_cxx.cxx First.cpp Second.cpp Third.cpp
entry() { printf '{"directory": "%s", "command": "c++ -std=c++20 -o %s.o -c %s", "file": "%s"}' "$work/build" "$1" "$2" "$2"; }
{
  echo "["
  entry a "$work/build/unity_0_cxx.cxx"; echo ","
  entry b "$work/build/unity_1_cxx.cxx"; echo ","
  entry c "$fixture/Unbatched.cpp"
  echo "]"
} >"$work/build/compile_commands.json"

rc=0
KV_CHECK_ALONE_CACHE=$work/cache python3 "$root/scripts/check-alone.py" "$work/build" 2 >"$work/out" || rc=$?
cat "$work/out"
fail() { echo "FAILED: $*" >&2; exit 1; }
[ "$rc" -eq 1 ] || fail "the check exited $rc, not 1"
grep -qx "does not compile alone (source): tests/checkalone/fixture/Second.cpp" "$work/out" \
  || fail "the second source of a batch was not found"
[ "$(grep -c '^does not compile alone' "$work/out")" -eq 1 ] || fail "the check reported more than the second source"
grep -q "^check-alone: 2 sources (and 3 the build compiled alone) and 0 headers," "$work/out" \
  || fail "the check did not leave out exactly the sources the build compiled alone"
