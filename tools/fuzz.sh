#!/usr/bin/env bash
# Runs the fuzz targets of tests/fuzz with libFuzzer and the address and
# undefined-behaviour sanitizers.
#
#   tools/fuzz.sh [TARGET] [SECONDS]
#
# TARGET is a name such as "ini" or "totals", or several joined by commas (all of
# them when missing or "all"); SECONDS is the time of each target (default 300).
# Several targets run side by side, FUZZ_JOBS at a time (default: half the cores);
# one target alone runs FUZZ_JOBS processes. New inputs go to the scratch corpus, crashing inputs to the crash
# folder (both under $FUZZ_OUT, default build-fuzz/out); tests/fuzz/corpus is only
# read. Add a crashing input to tests/fuzz/corpus/TARGET once its fault is mended,
# so that every test run replays it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=${1:-all}
seconds=${2:-300}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
out=${FUZZ_OUT:-$build/out}
cores=$(nproc)
jobs=${FUZZ_JOBS:-$(( cores > 1 ? cores / 2 : 1 ))}

# clang 16 and its runtime from Debian (clang 14 rejects structured bindings
# captured by lambdas, which the code uses).
"$root/scripts/install-deps.sh"
if ! command -v clang++-16 >/dev/null || ! dpkg-query -W -f='${Status}' libclang-rt-16-dev 2>/dev/null | grep -q 'install ok installed'; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update
  $sudo_cmd apt-get install -y --no-install-recommends clang-16 libclang-rt-16-dev
fi

cmake -S "$root" -B "$build" -DVARNELO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 >/dev/null
cmake --build "$build" --target fuzzers -j"${FUZZ_BUILD_JOBS:-$jobs}"

if [ "$target" = all ]; then
  targets=()
  for f in "$root"/tests/fuzz/fuzz_*.cpp; do
    n=$(basename "$f" .cpp)
    targets+=("${n#fuzz_}")
  done
else
  IFS=, read -r -a targets <<<"$target"
  for t in "${targets[@]}"; do
    [ -f "$root/tests/fuzz/fuzz_$t.cpp" ] || { echo "no fuzz target \"$t\"" >&2; exit 2; }
  done
fi

# Options of one target: the longest input it needs, and its dictionary if any.
options() {
  local t=$1 max=4096
  case "$t" in records|documentRecord) max=12000 ;; esac
  echo "-max_len=$max -timeout=10 -rss_limit_mb=2048 -print_final_stats=1"
  [ -f "$root/tests/fuzz/$t.dict" ] && echo "-dict=$root/tests/fuzz/$t.dict"
  return 0
}

run() {
  local t=$1 workers=$2
  rm -rf "$out/logs/$t"
  mkdir -p "$out/corpus/$t" "$out/crashes/$t" "$out/logs/$t"
  local parallel=()
  # Parallel workers write their own logs (fuzz-N.log) into the target's log folder.
  [ "$workers" -gt 1 ] && parallel=(-jobs="$workers" -workers="$workers")
  # shellcheck disable=SC2046
  (cd "$out/logs/$t" && "$build/tests/fuzz/fuzz_$t" $(options "$t") -max_total_time="$seconds" \
      -artifact_prefix="$out/crashes/$t/" "${parallel[@]}" \
      "$out/corpus/$t" "$root/tests/fuzz/corpus/$t" >"$out/logs/$t/main.log" 2>&1)
}

# A short quarantine and no filling of new blocks: the targets allocate a lot, and
# ASan's defaults make them several times slower without finding more.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16:max_malloc_fill_size=0}

echo "Fuzzing ${targets[*]} for $seconds s each, $jobs at a time; logs in $out/logs"
status=0
if [ ${#targets[@]} -eq 1 ]; then
  run "${targets[0]}" "$jobs" || status=1
else
  pids=()
  names=()
  for t in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
      wait -n || status=1
    done
    run "$t" 1 &
    pids+=($!)
    names+=("$t")
  done
  for p in "${pids[@]}"; do
    wait "$p" || status=1
  done
fi

# Executions per target (all workers) and what each left behind.
for t in "${targets[@]}"; do
  runs=$(cat "$out/logs/$t"/*.log | grep -h "^stat::number_of_executed_units:" | awk '{s += $2} END {print s + 0}')
  crashes=$(find "$out/crashes/$t" -type f | wc -l)
  printf '%-18s %12s runs  %s crashing input(s)\n' "$t" "$runs" "$crashes"
done
[ "$status" -eq 0 ] || echo "a target stopped on a fault: see $out/logs and $out/crashes" >&2
exit "$status"
