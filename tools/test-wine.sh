#!/usr/bin/env bash
# The Windows half of the tests, on a display: test-wine.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
export WINEPREFIX="$build/wineprefix"
. "$(dirname "$0")/wine-env.sh"
make_wine_prefix
wineserver -p >/dev/null 2>&1 </dev/null
# The prefix's services start with the first program and keep its standard
# handles: started here, they hold none of the tests' output pipes.
wine cmd /c exit >/dev/null 2>&1 </dev/null
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
cd "$build"
ctest --output-on-failure
