#!/usr/bin/env bash
# The busy frame of today's renderer beside the renderer before the new look, in one run under one
# virtual display, so that both see the same machine load. The older renderer is taken from git
# (by default the commit before the look was merged) into a temporary folder, built in release
# with before_look/BusyFrameBench.cpp.in as its benchmark, and today's tree is built in release
# too. The two then run in turns A B B A, several times over, each turn a fresh process, and the
# medians, the spread and the ratios are printed for wall time and for the whole process's CPU
# time (the software renderer's threads included).
#
#   bench/desktop/busy_frame_vs_before.sh [repetitions]
# Environment: BEFORE (a commit; default 6b0a793^1), MIN_TIME (seconds a turn measures; default
# 2), MODES (today's looks to compare, BusyFrameBench's arguments; default "0 1"),
# BEFORE_BUILD (where the older build is kept between runs; default under /tmp),
# LP_NUM_THREADS (Mesa's software renderer's threads, passed through).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
reps=${1:-5}
min_time=${MIN_TIME:-2}
modes=${MODES:-"0 1"}
before=${BEFORE:-6b0a793^1}

if [[ -z "${DISPLAY:-}" ]]; then
    # One virtual display for every turn.
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

sha=$(git -C "$root" rev-parse --verify "$before^{commit}")
before_src=${BEFORE_BUILD:-/tmp/plozar-busy-frame-before-${sha:0:12}}
if [[ ! -f "$before_src/CMakeLists.txt" ]]; then
    rm -rf "$before_src"
    mkdir -p "$before_src"
    # An export of that commit rather than a worktree: nothing is written into the repository.
    git -C "$root" archive "$sha" | tar -x -C "$before_src"
    rm -f "$before_src"/bench/desktop/*.cpp
fi
echo "== building the renderer of ${sha:0:12} in $before_src"
if ! cmp -s "$root/bench/desktop/before_look/BusyFrameBench.cpp.in" \
    "$before_src/bench/desktop/BusyFrameBench.cpp"; then
    cp "$root/bench/desktop/before_look/BusyFrameBench.cpp.in" \
        "$before_src/bench/desktop/BusyFrameBench.cpp"
fi
cmake -S "$before_src" -B "$before_src/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$before_src/build" -j 4 --target bench_desktop >/dev/null
echo "== building today's renderer"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/release" -j 4 --target bench_desktop >/dev/null

old_bench="$before_src/build/bench/bench_desktop"
new_bench="$root/build/release/bench/bench_desktop"
new_filter="BM_BusyFrameDrawn/($(echo "$modes" | tr ' ' '|'))/"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

turn() {  # name binary filter
    "$2" --benchmark_filter="$3" --benchmark_min_time="$min_time" --benchmark_format=json \
        >"$out/$1.$(date +%s%N).json" 2>/dev/null
}

echo "== load before: $(uptime)"
echo "== LP_NUM_THREADS=${LP_NUM_THREADS:-default}, $reps rounds of A B B A, ${min_time}s a turn"
for ((r = 1; r <= reps; ++r)); do
    turn before "$old_bench" "BM_BusyFrameDrawn/0/"
    turn today "$new_bench" "$new_filter"
    turn today "$new_bench" "$new_filter"
    turn before "$old_bench" "BM_BusyFrameDrawn/0/"
    echo "   round $r of $reps done"
done
echo "== load after: $(uptime)"

python3 - "$out" <<'EOF'
import glob, json, os, statistics, sys

runs = {}
for path in sorted(glob.glob(os.path.join(sys.argv[1], "*.json"))):
    who = os.path.basename(path).split(".")[0]
    with open(path) as f:
        for b in json.load(f)["benchmarks"]:
            if b.get("error_occurred"):
                sys.exit(f"{who}: {b.get('error_message')}")
            key = "before the look" if who == "before" else f"today, {b.get('label', b['name'])}"
            runs.setdefault(key, []).append((b["real_time"], b["cpu_time"]))

def median(xs):
    return statistics.median(xs)

base = runs.get("before the look")
if not base:
    sys.exit("no figures from the older renderer")
print(f"{'frame':58} {'wall ms: median [min-max]':28} {'cpu ms: median [min-max]':28} ratio wall / cpu")
for key, xs in runs.items():
    wall = [x[0] for x in xs]
    cpu = [x[1] for x in xs]
    ratio = f"{median(wall) / median([b[0] for b in base]):.2f} / {median(cpu) / median([b[1] for b in base]):.2f}"
    print(f"{key:58} {median(wall):6.2f} [{min(wall):5.2f}-{max(wall):5.2f}]{'':9}"
          f"{median(cpu):6.2f} [{min(cpu):5.2f}-{max(cpu):5.2f}]{'':9}{ratio}")
for key, xs in runs.items():
    if key == "before the look":
        continue
    wall = median([x[0] for x in xs])
    verdict = "within" if wall <= 16.7 else "over"
    print(f"{key}: {wall:.2f} ms, {verdict} 16.7 ms")
EOF
