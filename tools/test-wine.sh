#!/usr/bin/env bash
# The Windows half of the tests, on a display: test-wine.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
export WINEPREFIX="$build/wineprefix"
. "$(dirname "$0")/wine-env.sh"
make_wine_prefix
wineserver -p >/dev/null 2>&1 </dev/null
# The prefix's own processes (services, the desktop) outlive every test: start
# them here, away from the output pipes that ctest waits on.
wine rundll32.exe user32.dll,GetDesktopWindow >/dev/null 2>&1 </dev/null || true
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
cd "$build"
ctest --output-on-failure
