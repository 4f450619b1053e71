#!/usr/bin/env bash
# Installs what is missing, builds a release build with Debian's hardening flags, takes the
# screenshots the metainfo points to (in a virtual display) and packs the Debian package, then
# checks it with lintian. The package lands in build/package/package/, the screenshots in
# build/package/screenshots/ (to be published at the metainfo's screenshot address).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
build="$root/build/package"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLOZAR_TESTS=OFF \
    -DPLOZAR_BENCH=OFF \
    -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j 4
cmake --build "$build" --target plozar_screenshots
cmake --build "$build" --target deb
deb=$(ls "$build"/package/plozar_*.deb)
lintian --fail-on error "$deb"
echo "$deb"
