#!/usr/bin/env bash
# On a display: starts the installer, waits for its window to be painted,
# saves a screenshot and closes it again. screenshot.sh BUILD_DIR OUT.png
set -euo pipefail
build=$(cd "$1" && pwd)
out=$2
export WINEPREFIX="${WINEPREFIX:-$build/wineprefix}"
. "$(dirname "$0")/wine-env.sh"
make_wine_prefix
driver() { wine "$build/driver.exe" "$@"; }
title='Veltrane4.0Sorvik版安装文件'
wine "$build/VeltraneSetup.exe" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
driver find "$title" 20000 >/dev/null
# The install button's caption is drawn last of all.
for _ in $(seq 100); do
  driver ink "$title" 9 | grep -vq ' count=0 ' && break
  sleep 0.1
done
import -window root "$out"
driver sysclose "$title" >/dev/null
wait $pid
trap - EXIT
echo "screenshot: $(cd "$(dirname "$out")" && pwd)/$(basename "$out")"
