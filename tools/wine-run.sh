#!/usr/bin/env bash
# Runs a Windows program in the test prefix: wine-run.sh PROGRAM [ARGS...]
. "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
make_wine_prefix
exec wine "$@"
