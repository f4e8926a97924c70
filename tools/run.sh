#!/usr/bin/env bash
# Builds the installer and starts it under Wine: on the desktop where there is
# a display, else under Xvfb, saving a screenshot of its window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE="$PWD/tools/toolchain-mingw.cmake" \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/win -j"$(nproc)" --target VeltraneSetup driver
export WINEPREFIX="$PWD/build/win/wineprefix"
if [ -n "${DISPLAY:-}" ]; then
  . tools/wine-env.sh
  make_wine_prefix
  exec wine build/win/VeltraneSetup.exe
fi
# The prefix's own processes end before the display does, or they report its
# going as a broken X connection after the screenshot line.
exec xvfb-run -a -s "-screen 0 1024x768x24" \
     bash -c 'bash tools/screenshot.sh build/win build/win/screenshot.png && wineserver -w'
