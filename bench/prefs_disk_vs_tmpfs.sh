#!/usr/bin/env bash
# The same headless autoplay run with its data folder on disk and on tmpfs, timed as pairs in one
# run. The order inside a pair alternates (disk first, then tmpfs first) so that neither side gains
# from running second. Prints every pair, the medians and the median of the per-pair ratios; exits
# 1 when that ratio is above the goal.
#
#   bench/prefs_disk_vs_tmpfs.sh [plozar binary] [repetitions] [game seconds]
# Defaults: build/release/app/plozar, 7 repetitions, 600 s. DISK_DIR and TMPFS_DIR choose the
# folders (default: build/bench-prefs on the source tree's disk, /dev/shm); GOAL the ratio (1.10).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
exe=${1:-$root/build/release/app/plozar}
reps=${2:-7}
seconds=${3:-600}
goal=${GOAL:-1.10}
disk=${DISK_DIR:-$root/build/bench-prefs}/plozar-prefs-$$
tmpfs=${TMPFS_DIR:-/dev/shm}/plozar-prefs-$$

[[ -x $exe ]] || { echo "no program at $exe (build it: cmake --build build/release --target plozar)" >&2; exit 2; }
mkdir -p "$disk" "$tmpfs"
trap 'rm -rf "$disk" "$tmpfs"' EXIT
if [[ $(stat -f -c %T "$tmpfs") != tmpfs ]]; then
    echo "$tmpfs is not on tmpfs" >&2
    exit 2
fi
if [[ $(stat -f -c %T "$disk") == tmpfs ]]; then
    echo "$disk is on tmpfs; set DISK_DIR to a folder on a disk" >&2
    exit 2
fi

# Seconds of wall time for one run from a fresh data folder.
run() {
    local folder=$1/data
    rm -rf "$folder"
    local start=$EPOCHREALTIME
    "$exe" --headless --autoplay --seconds "$seconds" --seed 1 --data-dir "$folder" >/dev/null 2>&1 ||
        { echo "run failed in $folder" >&2; exit 2; }
    local end=$EPOCHREALTIME
    [[ -s $folder/preferences.json ]] || { echo "no preferences.json in $folder" >&2; exit 2; }
    awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "autoplay ${seconds} s, $reps pairs; disk: $(stat -f -c %T "$disk") ($disk), tmpfs: $tmpfs"
printf '%-4s %-6s %10s %10s %8s\n' pair first disk_s tmpfs_s ratio
disks=() tmpfss=() ratios=()
for ((i = 1; i <= reps; ++i)); do
    if ((i % 2)); then
        first=disk; d=$(run "$disk"); t=$(run "$tmpfs")
    else
        first=tmpfs; t=$(run "$tmpfs"); d=$(run "$disk")
    fi
    r=$(awk -v d="$d" -v t="$t" 'BEGIN { print d / t }')
    disks+=("$d") tmpfss+=("$t") ratios+=("$r")
    printf '%-4d %-6s %10.3f %10.3f %8.3f\n' "$i" "$first" "$d" "$t" "$r"
done
md=$(printf '%s\n' "${disks[@]}" | median)
mt=$(printf '%s\n' "${tmpfss[@]}" | median)
mr=$(printf '%s\n' "${ratios[@]}" | median)
lo=$(printf '%s\n' "${ratios[@]}" | sort -g | head -1)
hi=$(printf '%s\n' "${ratios[@]}" | sort -g | tail -1)
printf 'median disk %.3f s, tmpfs %.3f s; ratio median %.3f (min %.3f, max %.3f), goal <= %s\n' \
    "$md" "$mt" "$mr" "$lo" "$hi" "$goal"
# Which threads flush and rename during one run on disk (strace, when there is one).
if command -v strace >/dev/null 2>&1; then
    trace=$disk/trace.txt
    rm -rf "$disk/data"
    strace -f -o "$trace" -e trace=fsync,fdatasync,rename,renameat,renameat2 \
        "$exe" --headless --autoplay --seconds "$seconds" --seed 1 --data-dir "$disk/data" \
        >/dev/null 2>&1
    # The process itself exits last, after its threads.
    main=$(awk '/exited with/ { pid = $1 } END { print pid }' "$trace")
    echo "flushes and renames in one run on disk:"
    awk -v main="$main" '/^[0-9]+ +(fsync|fdatasync|rename)/ {
            split($2, call, "("); n[($1 == main ? "main thread" : "other threads") " " call[1]]++ }
        END { for (k in n) print "  " k ": " n[k]; if (!length(n)) print "  no flush or rename" }' \
        "$trace" | sort
fi
if awk -v r="$mr" -v g="$goal" 'BEGIN { exit !(r > g) }'; then
    echo "goal not met"
    exit 1
fi
echo "goal met"
