#!/usr/bin/env bash
# Builds the program and its tests with the address and undefined-behaviour sanitizers
# (g++) in build-sanitize/ and runs every test there. Any sanitizer report ends the test
# that met it, so the run passes only when the suite meets none.
#
#   tools/sanitize.sh [CTEST ARGUMENTS...]      e.g. tools/sanitize.sh -R documents
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SANITIZE_BUILD_DIR:-$root/build-sanitize}
"$root/scripts/install-deps.sh"
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# Sanitized tests run several times slower: each test's own limit (which wins over
# ctest's --timeout) is raised through the build, also in a folder configured before it.
timeout=900
if [ ! -f "$build/build.ninja" ] || ! grep -qsx "VARNELO_TEST_TIMEOUT:STRING=$timeout" "$build/CMakeCache.txt"; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVARNELO_TEST_TIMEOUT=$timeout \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
fi
cmake --build "$build" -j"$(nproc)"
# Leaks are left to the leak checker's own runs: Qt's caches (fonts, styles) live until exit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
