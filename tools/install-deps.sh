#!/usr/bin/env bash
# Installs, as root on Debian 12, everything the build and the tests need.
# Quick when it is all there already.
set -euo pipefail

pkgs=(g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
      mingw-w64-i686-dev libz-mingw-w64-dev wine wine32:i386 wine64 xvfb xauth x11-apps
      imagemagick fonts-wqy-microhei fonts-wine locales libminizip-dev zlib1g-dev googletest
      cmake make g++ python3 python3-pytest dpkg-dev clang-format)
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

# minizip's unzip sources for the MinGW build, from Debian's source package.
src=/var/cache/veltrane/minizip
if [ ! -f "$src/unzip.c" ]; then
  list=/etc/apt/sources.list.d/veltrane-src.sources
  if [ ! -f "$list" ]; then
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\nTypes: deb-src\nURIs: http://deb.debian.org/debian-security\nSuites: bookworm-security\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' >"$list"
    apt-get update -qq
  fi
  tmp=$(mktemp -d)
  (cd "$tmp" && apt-get source -qq --download-only minizip >/dev/null)
  (cd "$tmp" && dpkg-source -x ./*.dsc out >/dev/null)
  mkdir -p "$src"
  found=$(dirname "$(find "$tmp/out" -name unzip.c | head -n 1)")
  cp "$found"/{unzip.c,unzip.h,ioapi.c,ioapi.h,iowin32.c,iowin32.h,crypt.h} "$src"/
  rm -rf "$tmp"
fi
