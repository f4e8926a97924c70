#!/usr/bin/env bash
# The Windows half of the tests, on a display: test-wine.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
export WINEPREFIX="$build/wineprefix"
. "$(dirname "$0")/wine-env.sh"
make_wine_prefix
wineserver -p >/dev/null 2>&1 </dev/null
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
# Wine's own processes (services, the desktop) start with the first program
# that needs them and inherit its output: started here, they hold none of
# ctest's pipes open after a test has ended.
wine rundll32.exe user32.dll,GetDesktopWindow >/dev/null 2>&1 </dev/null
cd "$build"
ctest --output-on-failure
