#!/usr/bin/env bash
# Fuzzes the program's outside inputs with libFuzzer (the targets in fuzz/). Builds them with clang,
# AddressSanitizer, UndefinedBehaviorSanitizer and the fuzzer's coverage in build/fuzz, then runs
# one target, several, or all of them (the default) for a given time or number of runs:
#
#   scripts/fuzz.sh [--seconds S | --runs N] [--jobs J] [all | TARGET...]
#
# Targets: preferences saved_game language_table configuration script command_line.
# Default: every target for 60 s, one after the other (--jobs runs that many side by side).
# The seed corpus in fuzz/corpus/<target> is only read; inputs that find new paths are kept in
# build/fuzz/corpus/<target>, findings in build/fuzz/findings/<target>/, the full output in
# build/fuzz/logs/<target>.log. Ends with one line per target (runs, runs a second, findings)
# and exit code 1 when any target found something.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
all=(preferences saved_game language_table configuration script command_line)
seconds=60
runs=""
jobs=1
targets=()
while (($#)); do
    case "$1" in
        --seconds) seconds=$2; runs=""; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        all) targets+=("${all[@]}"); shift ;;
        -h|--help) sed -n '2,14p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
        -*) echo "fuzz.sh: unknown option '$1'" >&2; exit 2 ;;
        *)
            if [[ " ${all[*]} " != *" $1 "* ]]; then
                echo "fuzz.sh: no target '$1' (targets: ${all[*]})" >&2
                exit 2
            fi
            targets+=("$1"); shift ;;
    esac
done
((${#targets[@]})) || targets=("${all[@]}")

"$root/scripts/install-deps.sh"
build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPLOZAR_FUZZ=ON -DPLOZAR_SANITIZE=ON -DPLOZAR_TESTS=OFF -DPLOZAR_BENCH=OFF >/dev/null
cmake --build "$build" --target plozar_fuzz -j "$(( jobs > 4 ? jobs : 4 ))"

mkdir -p "$build/logs"
run_one() {
    local target=$1
    local work="$build/corpus/$target" findings="$build/findings/$target/"
    mkdir -p "$work" "$findings"
    local limit=(-max_total_time="$seconds")
    [[ -n "$runs" ]] && limit=(-runs="$runs")
    local dict=()
    [[ -f "$root/fuzz/dict/$target.dict" ]] && dict=(-dict="$root/fuzz/dict/$target.dict")
    local start=$SECONDS status=0
    # Leaks are reported too: a target runs millions of inputs, so a leak per input would show.
    "$build/fuzz/fuzz_$target" "${limit[@]}" "${dict[@]}" -print_final_stats=1 \
        -artifact_prefix="$findings" -timeout=10 "$work" "$root/fuzz/corpus/$target" \
        >"$build/logs/$target.log" 2>&1 || status=$?
    local done_runs
    done_runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/logs/$target.log" |
                awk '{print $2}' | tail -1)
    local elapsed=$((SECONDS - start))
    local found
    found=$(find "$findings" -type f | wc -l)
    printf '%-15s %12s runs in %5d s  %9s runs/s  %d findings%s\n' "$target" "${done_runs:-?}" \
        "$elapsed" "$(( elapsed > 0 ? ${done_runs:-0} / elapsed : ${done_runs:-0} ))" "$found" \
        "$( ((status != 0)) && echo " (exit $status, see $build/logs/$target.log)")"
    ((status == 0 && found == 0))
}

failed=0
pids=()
for target in "${targets[@]}"; do
    run_one "$target" &
    pids+=($!)
    if ((${#pids[@]} >= jobs)); then
        wait "${pids[0]}" || failed=1
        pids=("${pids[@]:1}")
    fi
done
for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
done
exit "$failed"
