# Sourced: the environment of the private Wine prefix the tests and the run
# command use, made on first use. WINEPREFIX may be set by the caller, and
# WINEARCH: win32 unless set, win64 for a 64-bit prefix.
export WINEPREFIX="${WINEPREFIX:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/wineprefix}"
export WINEARCH="${WINEARCH:-win32}" WINEDEBUG=-all LC_ALL=zh_CN.UTF-8 \
       WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

wine_prefix_ready() {
  [ -f "$WINEPREFIX/.veltrane-ready" ]
}

make_wine_prefix() {
  wine_prefix_ready && return 0
  rm -rf "$WINEPREFIX"
  mkdir -p "$(dirname "$WINEPREFIX")"
  wineboot -i >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v SimSun /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "宋体" /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1
  # A new prefix opens .txt files with nothing; Windows opens them in Notepad.
  wine reg add 'HKCR\.txt' /ve /d txtfile /f >/dev/null 2>&1
  wineserver -w
  cp /usr/share/wine/fonts/{tahoma.ttf,tahomabd.ttf,marlett.ttf} "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  # The shell folders point at the Linux home in a new prefix; make them real.
  local user
  user=$(id -un)
  for d in Desktop Documents Downloads Music Pictures Videos; do
    local p="$WINEPREFIX/drive_c/users/$user/$d"
    if [ -L "$p" ]; then rm -f "$p"; mkdir -p "$p"; fi
  done
  touch "$WINEPREFIX/.veltrane-ready"
}

# Keeps the prefix's server up until `wineserver -k`, so that each program
# starts at once, and starts the prefix's own processes (services, the
# desktop), which outlive every program, away from the output pipes that a
# caller waits on.
start_wine_server() {
  wineserver -p >/dev/null 2>&1 </dev/null || true
  wine rundll32.exe user32.dll,GetDesktopWindow >/dev/null 2>&1 </dev/null || true
}
