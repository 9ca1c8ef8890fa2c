#!/usr/bin/env bash
# The version of a build from a tree without history: two commits of a small repository that
# holds the project's version logic, each exported with `git archive` and configured there. An
# exported tree goes by its commit, so the two differ from each other and from the project's
# bare version and order as their commits do; given the number of commits it goes by the same
# version as the build of that commit from the repository.
set -euo pipefail
source_dir=$1
cmake=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
export HOME=$work GIT_CONFIG_NOSYSTEM=1 GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@t.invalid GIT_COMMITTER_NAME=t \
  GIT_COMMITTER_EMAIL=t@t.invalid
unset KV_COMMITS SOURCE_DATE_EPOCH

repo=$work/repo
mkdir -p "$repo/cmake"
cp "$source_dir/.gitattributes" "$repo/"
cp "$source_dir/cmake/PackageVersion.cmake" "$source_dir/cmake/SourceVersion.txt" "$repo/cmake/"
# Where this source is itself an exported tree, git has filled its lines in; the small
# history gets them as a worktree holds them.
sed -i -e 's/^commit=.*/commit=$Format:%H$/' -e 's/^time=.*/time=$Format:%ct$/' "$repo/cmake/SourceVersion.txt"
cat > "$repo/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(Korvalinde VERSION 1.0.0.2000 LANGUAGES NONE)
include(cmake/PackageVersion.cmake)
file(WRITE ${CMAKE_BINARY_DIR}/version.txt "${KV_PACKAGE_VERSION} ${KV_COMMIT_DAY}\n")
file(WRITE ${CMAKE_BINARY_DIR}/date.txt "${KV_COMMIT_DATE_C}")
CMAKE
git -C "$repo" init -q
git -C "$repo" add -A
GIT_COMMITTER_DATE='2026-03-01T10:00:00Z' git -C "$repo" commit -qm one
echo >> "$repo/CMakeLists.txt"
GIT_COMMITTER_DATE='2026-03-02T10:00:00Z' git -C "$repo" commit -qam two

# configure <folder> [cmake arguments…]: prints the version and the commit's day.
configure() {
  local dir=$1; shift
  "$cmake" -S "$dir" -B "$dir/build" -G Ninja "$@" > "$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "configure $dir"; }
  cat "$dir/build/version.txt"
}
export_tree() {
  mkdir -p "$work/$1"
  git -C "$repo" archive "$2" | tar -x -C "$work/$1"
}
export_tree one HEAD~1
export_tree two HEAD
read -r v1 day1 < <(configure "$work/one")
read -r v2 day2 < <(configure "$work/two")
echo "exported: $v1 ($day1), $v2 ($day2)"
[ "$v1" != 1.0.0.2000 ] && [ "$v2" != 1.0.0.2000 ] || fail "an exported tree goes by the bare version"
[ "$v1" != "$v2" ] || fail "two exported commits share the version $v1"
dpkg --compare-versions "$v2" gt "$v1" || fail "the later commit's version $v2 is not above $v1"
[[ "$v2" == *"$(git -C "$repo" rev-parse --short=12 HEAD)"* ]] || fail "$v2 does not name its commit"
[ "$day1" = 2026-03-01 ] && [ "$day2" = 2026-03-02 ] || fail "the exported trees' days are $day1 and $day2"
# The program's own date, in the form the data files carry, is the commit's day too.
[ "$(cat "$work/two/build/date.txt")" = "Mar  2 2026" ] || fail "the exported tree's date is '$(cat "$work/two/build/date.txt")'"

read -r vgit daygit < <(configure "$repo")
[ "$vgit" = 1.0.0.2000+2 ] || fail "the repository's build goes by $vgit"
[ "$daygit" = 2026-03-02 ] && [ "$(cat "$repo/build/date.txt")" = "Mar  2 2026" ] ||
    fail "the repository's build has the day $daygit and the date '$(cat "$repo/build/date.txt")'"
read -r vgiven daygiven < <(configure "$work/two" -DKV_COMMITS=2)
[ "$vgiven" = "$vgit" ] && [ "$daygiven" = "$daygit" ] || fail "given its count the exported tree goes by $vgiven $daygiven, not $vgit $daygit"
