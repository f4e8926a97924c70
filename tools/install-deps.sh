#!/usr/bin/env bash
# Installs, as root on Debian 12, everything the build and the tests need.
# Quick when it is all there already.
set -euo pipefail

pkgs=(g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
      mingw-w64-i686-dev libz-mingw-w64-dev wine wine32:i386 wine64 xvfb xauth x11-apps
      imagemagick fonts-wqy-microhei fonts-wine locales libminizip-dev zlib1g-dev googletest libgtest-dev
      cmake make g++ python3 python3-pytest dpkg-dev clang-format file git)
[ "${1:-}" = --bench ] && pkgs+=(nsis)

missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The Chinese locale gives Wine its code page 936.
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf8$'; then
  sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen >/dev/null
fi

# zlib's inflate and CRC-32 and minizip's unzip sources for the MinGW build,
# from Debian's source packages, fetched through the machine's own Debian
# package sources.
tools=$(cd "$(dirname "$0")" && pwd)
cache=/var/cache/veltrane
list=/etc/apt/sources.list.d/veltrane-src.sources

deb_src_entries() {  # the deb-src list, from the apt sources already configured
  local files=()
  [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
  for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$list" ] && files+=("$f")
  done
  (. /etc/os-release && python3 "$tools/deb_src.py" "$VERSION_CODENAME" "${files[@]}")
}

sources_ready=
ready_sources() {
  [ -n "$sources_ready" ] && return 0
  local entries
  entries=$(deb_src_entries)
  if [ -z "$entries" ]; then
    rm -f "$list"
  elif [ ! -f "$list" ] || [ "$(cat "$list")" != "$entries" ]; then
    printf '%s\n' "$entries" >"$list"
  fi
  apt-get update -qq
  sources_ready=1
}

newest_first() {  # the versions on standard input, newest first
  local versions=() best v rest
  mapfile -t versions
  while [ ${#versions[@]} -gt 0 ]; do
    best=${versions[0]}
    for v in "${versions[@]}"; do dpkg --compare-versions "$v" gt "$best" && best=$v; done
    echo "$best"
    rest=()
    for v in "${versions[@]}"; do [ "$v" = "$best" ] || rest+=("$v"); done
    versions=("${rest[@]}")
  done
}

# fetch_source PACKAGE DIR FILE...: copies the files, which lie beside the
# first of them, from the newest version of the source package that can be
# fetched into DIR, with that version in DIR/VERSION.
fetch_source() {
  local package=$1 dir=$2 tmp version got= missed=()
  shift 2
  ready_sources
  tmp=$(mktemp -d)
  for version in $(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | newest_first); do
    if (cd "$tmp" && apt-get source -qq --download-only "$package=$version" >/dev/null 2>&1); then
      got=$version
      break
    fi
    missed+=("$version")
    rm -rf "${tmp:?}"/*
  done
  if [ -z "$got" ]; then
    echo "no source of $package could be fetched" >&2
    exit 1
  fi
  (cd "$tmp" && dpkg-source -x ./*.dsc out >/dev/null)
  local first  # the shallowest
  first=$(find "$tmp/out" -name "$1" | awk '{ print gsub("/", "/"), $0 }' | sort -n | head -n 1 | cut -d' ' -f2-)
  rm -rf "$dir.new"
  mkdir -p "$dir.new"
  for f in "$@"; do cp "$(dirname "$first")/$f" "$dir.new/"; done
  echo "$got" >"$dir.new/VERSION"
  rm -rf "$dir" "$tmp"
  mv "$dir.new" "$dir"
  echo "$package: Debian's source package $got${missed[*]:+ (could not be fetched: ${missed[*]})}"
}

[ -f "$cache/zlib/VERSION" ] ||
  fetch_source zlib "$cache/zlib" inflate.c inflate.h inffast.c inffast.h inffixed.h inftrees.c \
    inftrees.h crc32.c crc32.h adler32.c zutil.c zutil.h gzguts.h zlib.h zconf.h
[ -f "$cache/minizip/unzip.c" ] ||
  fetch_source minizip "$cache/minizip" unzip.c unzip.h ioapi.c ioapi.h iowin32.c iowin32.h crypt.h
