# Sourced by the test and run scripts: the Wine prefix (TARVOLIN_WINEPREFIX,
# by default one inside the build folder, which the tests use), a virtual
# display when needed, and a persistent wineserver, all stopped again when
# the calling script exits.
# Every background process gets /dev/null for its standard streams: one that
# inherited CTest's or CI's pipes would keep them open forever.

export WINEPREFIX="${TARVOLIN_WINEPREFIX:-$root/build/win64/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver

# shellcheck source=xvfb.sh
source "$root/scripts/xvfb.sh"

tarvolin_stop_background() {
  "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
  if [ -n "$tarvolin_xvfb_pid" ]; then kill "$tarvolin_xvfb_pid" 2>/dev/null || true; fi
  if [ -n "$tarvolin_xvfb_dir" ]; then rm -rf "$tarvolin_xvfb_dir"; fi
}
trap tarvolin_stop_background EXIT

# Starts Xvfb on a free display and exports DISPLAY (and TARVOLIN_SCREEN).
tarvolin_start_xvfb() { tarvolin_xvfb_launch; }

tarvolin_start_wine() {
  mkdir -p "$WINEPREFIX"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "[wine] creating the Wine prefix in $WINEPREFIX (once, takes a few seconds)"
    "$WINE" wineboot -i </dev/null >/dev/null 2>&1
    "$WINESERVER" -w </dev/null >/dev/null 2>&1 || true
  fi
  # Wine's own Tahoma (Debian's fonts-wine) in the prefix's font folder:
  # this Wine does not look into its own data folder for fonts, and without
  # it the forms' "Tahoma" falls back to a wider face that cuts captions.
  local font
  for font in /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf; do
    if [ -f "$font" ] && [ ! -f "$WINEPREFIX/drive_c/windows/Fonts/${font##*/}" ]; then
      cp "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
    fi
  done
  # Letters Tahoma lacks (Chinese, Japanese, "→"): Wine links Tahoma to the
  # fonts Windows links it to, and rewrites those links at every start, so
  # a link of our own does not stay. The first of them is "MS UI Gothic" in
  # MSGOTHIC.TTC; the prefix gets Debian's WenQuanYi Micro Hei under that
  # name, and Wine draws what Tahoma lacks from it. On Windows nothing of
  # this happens: the system's own fonts serve.
  local cjk=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
  local linked="$WINEPREFIX/drive_c/windows/Fonts/MSGOTHIC.TTC"
  if [ -f "$cjk" ] && [ ! -f "$linked" ]; then
    /usr/bin/python3 "$root/scripts/linked_font.py" "$cjk" "$linked" "MS UI Gothic" ||
      echo "[wine] could not write the linked font (python3-fonttools missing?)" >&2
  fi
  # Fails (exit 2) when a server of this prefix already runs, e.g. one an
  # interrupted run left behind: that server serves as well.
  "$WINESERVER" -p </dev/null >/dev/null 2>&1 || true
}
