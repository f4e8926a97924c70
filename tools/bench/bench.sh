#!/usr/bin/env bash
# Benchmarks of the installer under Wine, with their figures printed:
#   size     the exe, the embedded archive and the difference (the exe's own overhead)
#   startup  process start to main window visible, median of 11, beside a one-page NSIS installer
#   install  click on the install button to the success box minus the two 100 ms pauses, with a
#            payload of the product's sizes, beside an NSIS installer doing the same job silently
#            (the five files, the seven uninstall values under HKLM, the two desktop shortcuts) minus
#            an NSIS installer that does nothing; the three in turns, medians of BENCH_RUNS (31) runs
#            each, and their ratio; and the peak working set and the peak private bytes during the
#            installation over those of the idle window (the working set also counts the pages of
#            the embedded archive that writing it touches, where the loader maps them on demand)
#   counter  start to window visible, median of 11, with the counter page answering at once and
#            with it never answering
# bench.sh [size|startup|install|counter ...]   (all by default)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
if [ -z "${BENCH_ON_DISPLAY:-}" ]; then
  bash tools/install-deps.sh --bench
  BENCH_ON_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(size startup install counter)
work=$root/build/bench
mkdir -p "$work"
title='Veltrane4.0Sorvik版安装文件'

build() {  # build DIR [cmake args]: the installer built into DIR
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/tools/toolchain-mingw.cmake" \
        -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)" --target VeltraneSetup >/dev/null
}

median() {
  python3 -c 'import sys, statistics; print("%.1f" % statistics.median(float(x) for x in sys.stdin.read().split()))'
}

nsis() {  # nsis NAME PAGE [FILES_DIR]: a zlib NSIS installer; with files, our whole job
  local name=$1 page=$2 files=${3:-} nsi=$work/$1.nsi
  local key='Software\Microsoft\Windows\CurrentVersion\Uninstall\VeltraneSorvik版'
  local site=http://www.veltrane.com
  {
    echo "Unicode true"
    echo "Name \"$name\""
    echo "Caption \"$name\""
    echo "OutFile \"$work/$name.exe\""
    echo "SetCompressor zlib"
    echo "RequestExecutionLevel admin"
    echo "InstallDir \"\$TEMP\\$name\""
    echo "Page $page"
    echo "Section"
    if [ -n "$files" ]; then
      echo "SetOutPath \$INSTDIR"
      for f in "$files"/*; do echo "File \"$f\""; done
      echo "WriteRegStr HKLM \"$key\" softURL \"\$INSTDIR\""
      echo "WriteRegStr HKLM \"$key\" DisplayIcon \"\$INSTDIR\\Veltrane.exe\""
      echo "WriteRegStr HKLM \"$key\" DisplayName \"VeltraneSorvik版3.0\""
      echo "WriteRegStr HKLM \"$key\" DisplayVersion 3.0"
      echo "WriteRegStr HKLM \"$key\" Publisher \"Veltrane官网（$site）\""
      echo "WriteRegStr HKLM \"$key\" UninstallString '\"\$INSTDIR\\卸载.exe\"'"
      echo "WriteRegStr HKLM \"$key\" URLInfoAbout $site"
      # The working folder of a shortcut is the output folder.
      echo "CreateShortcut \"\$DESKTOP\\VeltraneSorvik版.lnk\" \"\$INSTDIR\\Veltrane.exe\"" \
           "\"\" \"\" 0 SW_SHOWNORMAL \"\" \"Veltrane，Sorvik云写作\""
      echo "CreateShortcut \"\$DESKTOP\\Tessaline.lnk\" \"\$INSTDIR\\Tessaline.exe\"" \
           "\"\" \"\" 0 SW_SHOWNORMAL \"\" Tessaline"
    fi
    echo "SectionEnd"
  } >"$nsi"
  makensis -V1 -INPUTCHARSET UTF8 "$nsi" >/dev/null
}

build "$work/default"
i686-w64-mingw32-g++-posix -Os -static -Wall -Wextra tools/bench/bench.cpp -o "$work/bench.exe" -lpsapi
b=$work/bench.exe
export WINEPREFIX=$work/wineprefix
. tools/wine-env.sh
make_wine_prefix
wineserver -p >/dev/null 2>&1 </dev/null
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT

startup_median() {  # startup_median TITLE EXE
  for _ in $(seq 11); do wine "$b" startup "$1" "$2"; done | median
}

for part in "${parts[@]}"; do
  case $part in
    size)
      nsis empty_nsis directory
      exe=$(stat -c %s "$work/default/VeltraneSetup.exe")
      archive=$(stat -c %s "$work/default/payload/Veltrane.zip")
      echo "size: exe $exe B, archive $archive B, overhead $((exe - archive)) B;" \
           "NSIS zlib installer with no files $(stat -c %s "$work/empty_nsis.exe") B"
      ;;
    startup)
      nsis one_page directory  # its title gets the page's subcaption
      echo "startup to window visible, median of 11: ours $(startup_median "$title" "$work/default/VeltraneSetup.exe") ms," \
           "NSIS one page $(startup_median "one_page: Installation Folder" "$work/one_page.exe") ms"
      ;;
    install)
      python3 tools/bench/make_members.py "$work/members"
      build "$work/sized" -DPAYLOAD_DIR="$work/members"
      rm -rf "$work/nsis_files"
      cp -r "$work/sized/payload/members" "$work/nsis_files"
      nsis full_nsis instfiles "$work/nsis_files"
      nsis empty_nsis_run instfiles
      runs=${BENCH_RUNS:-31}
      : >"$work/ours.ms"
      : >"$work/full.ms"
      : >"$work/empty.ms"
      growth=() private=()
      for i in $(seq "$runs"); do
        rm -rf "$WINEPREFIX/drive_c/bench$i" "$WINEPREFIX/drive_c/nsis$i"
        read -r ms idle peak idle_private peak_private < <(wine "$b" install "$work/sized/VeltraneSetup.exe" "$title" "C:\\bench$i" | tr -d "\r")
        python3 -c "print('%.1f' % ($ms - 200))" >>"$work/ours.ms"
        growth+=("$(((peak - idle) / 1024))")
        private+=("$(((peak_private - idle_private) / 1024))")
        wine "$b" run "$work/full_nsis.exe" /S "/D=C:\\nsis$i" >>"$work/full.ms"
        wine "$b" run "$work/empty_nsis_run.exe" /S "/D=C:\\nsise$i" >>"$work/empty.ms"
      done
      # The ratio of each half of the runs shows whether the medians have settled.
      python3 - "$work" "$runs" <<'PY'
import statistics, sys
work, runs = sys.argv[1], int(sys.argv[2])
ms = {k: [float(x) for x in open(f"{work}/{k}.ms").read().split()] for k in ("ours", "full", "empty")}
def figures(part):
    ours, full, empty = (statistics.median(ms[k][part]) for k in ("ours", "full", "empty"))
    return ours, full, empty, ours / (full - empty)
ours, full, empty, ratio = figures(slice(None))
halves = [figures(slice(0, runs // 2))[3], figures(slice(runs // 2, None))[3]]
print("install work, medians of %d in turns: ours %.1f ms; NSIS doing the same %.1f ms (%.1f with"
      " the job - %.1f without); ours / NSIS %.2f (halves %.2f, %.2f)"
      % (runs, ours, full - empty, full, empty, ratio, *halves))
PY
      spread() { printf 'median %s KiB, largest %s KiB' "$(printf '%s\n' "$@" | median)" \
                        "$(printf '%s\n' "$@" | sort -n | tail -n 1)"; }
      echo "during the installation over the idle window: peak working set $(spread "${growth[@]}");" \
           "peak private bytes $(spread "${private[@]}")"
      ;;
    counter)
      bash tools/bench/counter.sh "$work" "$b" "$title"
      ;;
  esac
done
