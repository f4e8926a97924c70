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

answer() {  # answer MODE TEXT: the page's answer from now on
  printf '/vrnt/tongji/index.asp %s %s\n' "$1" "$2" >"$dir/answers/bench.new"
  mv "$dir/answers/bench.new" "$dir/answers/bench.txt"
}
startup() {
  wine "$b" startup "$title" "$build/VeltraneSetup.exe"
}
median() {
  python3 -c 'import sys, statistics; print("%.1f" % statistics.median(float(x) for x in sys.argv[1:]))' "$@"
}
# One start to warm the prefix up, then the two answers in turns, so that both
# see the same load of the machine.
answer 200 305
startup >/dev/null
answering=() silent=()
for _ in $(seq 11); do
  answer 200 305
  answering+=("$(startup)")
  answer hold 1
  silent+=("$(startup)")
done
echo "startup to window visible, median of 11: counter answering $(median "${answering[@]}") ms," \
     "never answering $(median "${silent[@]}") ms"
