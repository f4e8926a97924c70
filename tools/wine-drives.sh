#!/usr/bin/env bash
# Drives for the platform tests under Wine, made as root and always taken
# down again: wine-drives.sh setup|cleanup DIR
#   M: a writable folder         N: no drive at all
#   O: read-only, empty          P: read-only, its root holding TEMP.TMP
#   Q: a 1 MiB disk
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
action=$1
dir=$2
dev=$WINEPREFIX/dosdevices

cleanup() {
  rm -f "$dev"/{m,n,o,p,q}:
  for d in o p q; do
    if mountpoint -q "$dir/$d" 2>/dev/null; then umount "$dir/$d" || umount -l "$dir/$d"; fi
  done
  rm -rf "$dir"
}

setup() {
  make_wine_prefix
  cleanup
  trap 'cleanup' ERR
  mkdir -p "$dir"/{m,o,o-src,p,p-src,q}
  printf 'held' >"$dir/p-src/TEMP.TMP"
  for d in o p; do
    mount --bind "$dir/$d-src" "$dir/$d"
    mount -o remount,bind,ro "$dir/$d"
  done
  mount -t tmpfs -o size=1m tmpfs "$dir/q"
  for d in m o p q; do ln -sfn "$dir/$d" "$dev/$d:"; done
}

case $action in
  setup) setup ;;
  cleanup) cleanup ;;
  *) echo "usage: $0 setup|cleanup DIR" >&2; exit 2 ;;
esac
