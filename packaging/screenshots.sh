#!/usr/bin/env bash
# Takes the screenshots the metainfo points to: the cube game in play, a few seconds of the bot's
# game, in each language given, in a virtual display of its own.
# Usage: screenshots.sh PLOZAR OUT_DIR LANG...
set -euo pipefail
plozar=$1
out=$2
shift 2
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for lang in "$@"; do
    # Each language a data folder of its own, so that every picture starts from a new game.
    if ! xvfb-run -a -s "-screen 0 1280x1024x24" env SDL_AUDIODRIVER=dummy \
        "$plozar" --size 540x960 --lang "$lang" --seed 1 --autoplay --seconds 6 \
        --data-dir "$data/$lang" --screenshot "$out/plozar-$lang.png" >"$data/log" 2>&1; then
        cat "$data/log" >&2
        exit 1
    fi
    echo "$out/plozar-$lang.png"
done
