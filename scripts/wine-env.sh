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

tarvolin_xvfb_pid=""
tarvolin_stop_background() {
  "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
  if [ -n "$tarvolin_xvfb_pid" ]; then kill "$tarvolin_xvfb_pid" 2>/dev/null || true; fi
}
trap tarvolin_stop_background EXIT

# Starts Xvfb on a free display and exports DISPLAY.
tarvolin_start_xvfb() {
  local fd_file
  fd_file=$(mktemp)
  Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$fd_file" </dev/null >/dev/null 2>&1 &
  tarvolin_xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$fd_file" ] && break
    sleep 0.1
  done
  [ -s "$fd_file" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
}

tarvolin_start_wine() {
  mkdir -p "$WINEPREFIX"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "[wine] creating the Wine prefix in $WINEPREFIX (once, takes a few seconds)"
    "$WINE" wineboot -i </dev/null >/dev/null 2>&1
    "$WINESERVER" -w </dev/null >/dev/null 2>&1 || true
  fi
  # Fails (exit 2) when a server of this prefix already runs, e.g. one an
  # interrupted run left behind: that server serves as well.
  "$WINESERVER" -p </dev/null >/dev/null 2>&1 || true
}
