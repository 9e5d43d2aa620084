#!/usr/bin/env bash
# tools/screenshots/make_screenshots.sh: makes the README's screenshots in
# docs/ from the real program: builds screenshots.exe and runs it in a
# virtual display with a Wine prefix of its own (Wine drawing the window
# frames itself, as there is no window manager). The program shows each
# window and names it in a NAME.ready file with its place on the screen; this
# script takes that part of the X server's screen and removes the file.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${TARVOLIN_BUILD:-$root/build/win64}
cmake --build "$build" --target screenshots -j2 >/dev/null

TARVOLIN_WINEPREFIX="$root/build/screenshots-wineprefix"
# shellcheck source=../../scripts/wine-env.sh
source "$root/scripts/wine-env.sh"
tarvolin_start_xvfb
tarvolin_start_wine
"$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
"$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1

out=$(mktemp -d)
trap 'rm -rf "$out"; tarvolin_stop_background' EXIT
to_windows() { echo "Z:${1//\//\\}"; }
mkdir -p "$root/docs"
"$WINE" "$build/screenshots.exe" "$(to_windows "$out")" "$(to_windows "$root/samples")" \
  </dev/null >"$out/log" 2>&1 &
program=$!
# The screen holds the mouse pointer too: out of the way, in a corner.
xdotool mousemove 1279 1023
while kill -0 "$program" 2>/dev/null; do
  for ready in "$out"/*.ready; do
    [ -f "$ready" ] || continue
    name=$(basename "$ready" .ready)
    read -r width height left top <"$ready"
    tarvolin_screenshot "$root/docs/$name.png" "${width}x${height}+${left}+${top}"
    echo "docs/$name.png"
    rm -f "$ready"
  done
  sleep 0.1
done
status=0
wait "$program" || status=$?
tr -d '\r' <"$out/log"
exit "$status"
