#!/usr/bin/env bash
# Installs what the tests need, builds both builds and runs every test:
# the native tests of the installer's logic, then, under Xvfb and Wine, the
# platform's tests and the end-to-end runs of the installer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)

# Every tracked C++ file stands as clang-format (with .clang-format) leaves it.
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/native -j"$jobs"
(cd build/native && ctest --output-on-failure -j"$jobs")

# The test build fetches its counter from the test server on a loopback
# address of this checkout's own, so that two checkouts can test side by side.
host=${VELTRANE_TEST_HOST:-127.0.0.$(($(printf %s "$PWD" | cksum | cut -d' ' -f1) % 250 + 2))}
cmake -S . -B build/test -DCMAKE_TOOLCHAIN_FILE="$PWD/tools/toolchain-mingw.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DCOUNTER_HOST="$host" >/dev/null
cmake --build build/test -j"$jobs"
xvfb-run -a -s "-screen 0 1024x768x24" bash tools/test-wine.sh build/test
