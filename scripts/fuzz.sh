#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers and the controller link with clang and runs
# each for the given time (seconds, 60 unless given), at most KV_FUZZ_JOBS targets at a time (3
# unless given).
# Each target starts from its seeds in fuzz/corpus/<name> and its kept crash inputs in
# fuzz/regressions/<name>; what it finds goes to build-fuzz/findings/<name>. At the end one line
# per target: executions, executions per second (of the wall clock, and of the target's own
# processor time) and crashes (crash, timeout and out-of-memory inputs found).
#
# A run that takes longer than KV_FUZZ_TIMEOUT seconds of the wall clock (30 unless given) counts
# as a hang; an input runs for milliseconds, but a machine that builds beside the fuzzers can
# stall a process for several seconds.
#
#   bash scripts/fuzz.sh [seconds] [target ...]
set -euo pipefail

cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
jobs=${KV_FUZZ_JOBS:-3}
build=build-fuzz
all=(datafile comment holiday frequency kvo accesscodes settings setupini trailer transcript printdata design safety metafile link zip rtf
     anfragen records sisi live)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

if ! command -v clang++ >/dev/null; then
    echo "fuzz.sh needs clang (apt-get install -y clang)" >&2
    exit 1
fi
CXX=clang++ CC=clang cmake -S . -B "$build" -G Ninja -DKV_FUZZ=ON -DKV_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
nice cmake --build "$build" -j "${KV_BUILD_JOBS:-4}" --target "${targets[@]/%/_fuzz}"

run() {
    local name=$1
    local work=$build/findings/$name
    mkdir -p "$work/corpus" "$work/artifacts"
    [ -d "fuzz/corpus/$name" ] && cp -n fuzz/corpus/"$name"/* "$work/corpus/" 2>/dev/null || true
    local inputs=("$work/corpus")
    [ -d "fuzz/regressions/$name" ] && inputs+=("fuzz/regressions/$name")
    local start end
    # Inputs an earlier run left in artifacts are not this run's findings.
    touch "$work/started"
    start=$(date +%s.%N)
    # Freed memory stays with the process: handing it back to the system every few seconds
    # and faulting it in again cost a tenth of the settings target's runs.
    # Two frames of each allocation's stack: Qt's libraries are built without frame pointers,
    # so beyond its first callers the fast unwinder reads whatever a Qt frame holds, every such
    # stack is new to the sanitizer's stack store, and the store grows without end and slows
    # every allocation (the settings target fell from 1,000 to 220 runs a second within seven
    # minutes). Detection is the same; a finding's full stacks come from running the target
    # on its input again without these options.
    ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1:allocator_release_to_os_interval_ms=-1:malloc_context_size=2 QT_QPA_PLATFORM=offscreen \
        /usr/bin/time -f '%U %S' -o "$work/cpu" "$build/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout="${KV_FUZZ_TIMEOUT:-30}" -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$work/artifacts/" "${inputs[@]}" \
        >"$work/log" 2>&1 || true
    end=$(date +%s.%N)
    local execs crashes
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)
    execs=${execs:-0}
    crashes=$(find "$work/artifacts" -type f -newer "$work/started" \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \) | wc -l)
    # Per second of the target's own processor time too: on a loaded machine the wall clock
    # says more about the other processes than about the target.
    local cpu
    cpu=$(tail -n 1 "$work/cpu" 2>/dev/null | awk '{ print $1 + $2 }')
    awk -v n="$name" -v e="$execs" -v s="$start" -v t="$end" -v c="$crashes" -v u="${cpu:-0}" \
        'BEGIN { d = t - s; printf "%-12s execs %10d  execs/s %8.0f  per cpu-s %8.0f  crashes %d\n", n, e, (d > 0 ? e / d : 0), (u > 0 ? e / u : 0), c }' \
        >"$work/result"
}

running=0
for name in "${targets[@]}"; do
    run "$name" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait
for name in "${targets[@]}"; do
    cat "$build/findings/$name/result"
done
