#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts the game. Extra arguments go to plozar.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/release" --target plozar
exec "$root/build/release/app/plozar" "$@"
