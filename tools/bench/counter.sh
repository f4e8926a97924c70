#!/usr/bin/env bash
# Part of bench.sh: start-up with the counter page answering at once and with
# it never answering. counter.sh WORK BENCH_EXE TITLE (on a display, in the prefix)
set -euo pipefail
work=$1 b=$2 title=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=$work/counter
build=$work/counter-build
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/tools/toolchain-mingw.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DCOUNTER_HOST=127.0.0.1 >/dev/null
cmake --build "$build" -j"$(nproc)" --target VeltraneSetup >/dev/null
server=(python3 "$root/tests/counter_server.py" --dir "$dir")
"${server[@]}" --daemon
trap '"${server[@]}" --stop >/dev/null 2>&1 || true' EXIT

median_with() {  # median_with MODE TEXT: start-up median with that answer
  printf '/vrnt/tongji/index.asp %s %s\n' "$1" "$2" >"$dir/answers/bench.new"
  mv "$dir/answers/bench.new" "$dir/answers/bench.txt"
  for _ in $(seq 11); do wine "$b" startup "$title" "$build/VeltraneSetup.exe"; done |
    python3 -c 'import sys, statistics; print("%.1f" % statistics.median(float(x) for x in sys.stdin.read().split()))'
}
answering=$(median_with 200 305)
silent=$(median_with hold 1)
echo "startup to window visible, median of 11: counter answering $answering ms, never answering $silent ms"
