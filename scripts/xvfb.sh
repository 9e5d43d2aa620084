# Sourced by the scripts and tests that need a virtual display: starts Xvfb on
# a free display with its screen kept in a file, and reads that file for
# screenshots.
#
# The screen file (Xvfb -fbdir) is the X server's own framebuffer: exactly
# the pixels a user sees. Screenshots are taken from it, not with xwd: xwd
# rebuilds the root's image window by window and shows some windows that lie
# above another one (menus, message boxes, dialogs over the main window) as
# black, although the screen shows them painted.
#
# The caller stops the server: kill "$tarvolin_xvfb_pid", then remove
# "$tarvolin_xvfb_dir".

tarvolin_xvfb_pid=""
tarvolin_xvfb_dir=""

# Starts Xvfb and exports DISPLAY and TARVOLIN_SCREEN (the screen file).
tarvolin_xvfb_launch() {
  local fd_file
  tarvolin_xvfb_dir=$(mktemp -d)
  fd_file="$tarvolin_xvfb_dir/display"
  Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp -fbdir "$tarvolin_xvfb_dir" \
    9>"$fd_file" </dev/null >/dev/null 2>&1 &
  tarvolin_xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$fd_file" ] && break
    sleep 0.1
  done
  [ -s "$fd_file" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$fd_file")"
  export TARVOLIN_SCREEN="$tarvolin_xvfb_dir/Xvfb_screen0"
}

# tarvolin_screenshot FILE [GEOMETRY]: the screen, or the part of it that
# GEOMETRY (WIDTHxHEIGHT+X+Y) names, as a PNG file. On a display of our own
# the screen file is read; on another display, the root window's image.
tarvolin_screenshot() {
  local crop=()
  [ -n "${2:-}" ] && crop=(-crop "$2" +repage)
  if [ -n "${TARVOLIN_SCREEN:-}" ] && [ -f "$TARVOLIN_SCREEN" ]; then
    convert "xwd:$TARVOLIN_SCREEN" "${crop[@]}" "png:$1"
  else
    import -window root "${crop[@]}" "png:$1"
  fi
}

tarvolin_openbox_pid=""

# Starts a window manager (openbox) in the display of DISPLAY and waits
# until it runs: without one, Wine waits about 3 s whenever a top-level
# window is hidden, and windows have no title bars. The caller stops it
# with tarvolin_stop_openbox.
tarvolin_start_openbox() {
  openbox </dev/null >/dev/null 2>&1 &
  tarvolin_openbox_pid=$!
  local _
  for _ in $(seq 100); do
    # A window manager sets the root's _NET_SUPPORTING_WM_CHECK.
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  echo "openbox did not start" >&2
  return 1
}

tarvolin_stop_openbox() {
  if [ -n "$tarvolin_openbox_pid" ]; then kill "$tarvolin_openbox_pid" 2>/dev/null || true; fi
  tarvolin_openbox_pid=""
}

# tarvolin_wait_window TITLE SECONDS: waits until a visible (mapped) window
# with exactly that title exists; false after SECONDS without one.
tarvolin_wait_window() {
  local title=$1 deadline
  deadline=$(($(date +%s%N) / 1000000 + $2 * 1000))
  until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do
    [ $(($(date +%s%N) / 1000000)) -lt "$deadline" ] || return 1
    sleep 0.01
  done
}
