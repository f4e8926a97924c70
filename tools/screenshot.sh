#!/usr/bin/env bash
# On a display: starts the installer, waits for its window, saves a
# screenshot and closes it again. screenshot.sh BUILD_DIR OUT.png
set -euo pipefail
build=$(cd "$1" && pwd)
out=$2
export WINEPREFIX="${WINEPREFIX:-$build/wineprefix}"
. "$(dirname "$0")/wine-env.sh"
make_wine_prefix
wine "$build/VeltraneSetup.exe" &
pid=$!
title=$(printf 'Veltrane4.0Sorvik版安装文件')
for _ in $(seq 100); do
  wine "$build/driver.exe" find "$title" >/dev/null 2>&1 && break
  sleep 0.1
done
import -window root "$out"
wine "$build/driver.exe" close "$title" >/dev/null 2>&1 || kill $pid
wait $pid || true
echo "screenshot: $(cd "$(dirname "$out")" && pwd)/$(basename "$out")"
