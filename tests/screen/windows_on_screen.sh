#!/usr/bin/env bash
# Runs the real program in a virtual display of its own, once without and
# once with a window manager, opens the File menu, a message box (F5 with no
# folder chosen) and the Find dialog (Ctrl+F), and checks each window in the
# pixels the X server holds: painted, not one flat colour, not mostly black.
# Usage: windows_on_screen.sh TARVOLIN_EXE
# Needs WINEPREFIX (with its wineserver running), Xvfb, openbox, xdotool and
# ImageMagick.
set -uo pipefail
exe=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=../../scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
WINE=/usr/lib/wine/wine64
out=$(mktemp -d)
program="" wm=""
stop_all() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$tarvolin_xvfb_pid" ] && kill "$tarvolin_xvfb_pid" 2>/dev/null
  rm -rf "$out" "$tarvolin_xvfb_dir"
}
trap stop_all EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# The program's visible windows, one "ID WIDTHxHEIGHT+X+Y" a line.
visible_windows() {
  local id
  for id in $(xdotool search --onlyvisible --class '^tarvolin\.exe$' 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [ "$WIDTH" -gt 8 ] && [ "$HEIGHT" -gt 8 ] && echo "$id ${WIDTH}x${HEIGHT}+${X}+${Y}"
  done
}

# check_new_window NAME: waits for a window that was not visible before
# (the main window only), and checks its pixels on the screen.
check_new_window() {
  local name=$1 line="" geometry colours black
  for _ in $(seq 50); do
    line=$(visible_windows | grep -v "^$main " | head -n1)
    [ -n "$line" ] && break
    sleep 0.1
  done
  if [ -z "$line" ]; then fail "$round: $name did not appear"; return; fi
  sleep 1  # the window's first painting
  geometry=${line#* }
  tarvolin_screenshot "$out/$round-$name.png" "$geometry"
  colours=$(convert "$out/$round-$name.png" -format '%k' info:)
  black=$(convert "$out/$round-$name.png" -fill white +opaque black -fill black -opaque black \
          -negate -format '%[fx:mean]' info:)
  echo "$round: $name $geometry: $colours colours, black share $black"
  [ "$colours" -gt 1 ] || fail "$round: $name is one flat colour on the screen"
  awk -v b="$black" 'BEGIN { exit !(b < 0.5) }' || fail "$round: $name is mostly black on the screen"
}

# wait_closed NAME: waits until only the main window is visible again.
wait_closed() {
  for _ in $(seq 50); do
    [ -z "$(visible_windows | grep -v "^$main ")" ] && return
    sleep 0.1
  done
  fail "$round: $1 did not close"
}

for round in plain managed; do
  tarvolin_xvfb_launch || exit 1
  if [ "$round" = managed ]; then
    openbox </dev/null >/dev/null 2>&1 &
    wm=$!
    sleep 1
  fi
  "$WINE" "$exe" </dev/null >/dev/null 2>&1 &
  program=$!
  # Looked for again and again rather than with --sync: a search that meets
  # a window closing under it (the splash) fails with an X error and ends.
  main=""
  for _ in $(seq 300); do
    main=$(xdotool search --onlyvisible --name '^Tarvolin v' 2>/dev/null | head -n1)
    [ -n "$main" ] && break
    sleep 0.1
  done
  if [ -z "$main" ]; then
    fail "$round: the main window did not appear"
  else
    sleep 2  # the start-up's last steps
    if [ "$round" = managed ]; then xdotool windowactivate --sync "$main"; else xdotool windowfocus --sync "$main"; fi
    xdotool key alt+f
    check_new_window menu
    xdotool key Escape Escape
    wait_closed menu
    xdotool key F5
    check_new_window message-box
    xdotool key Return
    wait_closed message-box
    xdotool key ctrl+f
    check_new_window find-dialog
    xdotool key Escape
    wait_closed find-dialog
  fi
  kill "$program" 2>/dev/null
  wait "$program" 2>/dev/null
  program=""
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  wm=""
  kill "$tarvolin_xvfb_pid" 2>/dev/null
  wait "$tarvolin_xvfb_pid" 2>/dev/null
  rm -rf "$tarvolin_xvfb_dir"
  tarvolin_xvfb_pid="" tarvolin_xvfb_dir=""
done
if [ "$failures" -eq 0 ]; then echo "windows on screen: all painted"; fi
exit $((failures > 0))
