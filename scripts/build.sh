#!/usr/bin/env bash
# Configures and builds into build/ (or $VARNELO_BUILD_DIR): everything, or only the
# targets named as arguments.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VARNELO_BUILD_DIR:-$root/build}
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cache="$build/CMakeCache.txt"
# A folder configured earlier with another generator (make) cannot be switched in
# place: its cache and generator files go, the objects are simply rebuilt.
if [ -f "$cache" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
  rm -rf "$cache" "$build/CMakeFiles"
fi
# Once configured, Ninja itself reconfigures when a CMakeLists.txt changes: running
# cmake again on every build would only cost time.
if [ ! -f "$build/build.ninja" ] || [ ! -f "$cache" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
