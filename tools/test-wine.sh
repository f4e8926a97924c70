#!/usr/bin/env bash
# The Windows half of the tests, on a display: test-wine.sh BUILD_DIR [CTEST_ARGS...]
# Most run in the 32-bit prefix BUILD_DIR/wineprefix; a few end-to-end runs
# in the 64-bit one, BUILD_DIR/wineprefix64.
set -euo pipefail
build=$(cd "$1" && pwd)
shift
export WINEPREFIX="$build/wineprefix" WINEARCH=win32
. "$(dirname "$0")/wine-env.sh"
in_64_bit_prefix() { WINEPREFIX="$build/wineprefix64" WINEARCH=win64 "$@"; }
# The two are made side by side: a new 64-bit prefix takes some 20 s.
in_64_bit_prefix make_wine_prefix &
make_wine_prefix
wait $!
start_wine_server
# The end-to-end tests start the 64-bit prefix's server for its runs alone.
trap 'wineserver -k >/dev/null 2>&1 || true; in_64_bit_prefix wineserver -k >/dev/null 2>&1 || true' EXIT
cd "$build"
ctest --output-on-failure "$@"
