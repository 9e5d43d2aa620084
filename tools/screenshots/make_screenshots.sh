#!/usr/bin/env bash
# tools/screenshots/make_screenshots.sh: makes the README's screenshots in
# docs/ from the real program: builds screenshots.exe, runs it in a virtual
# display with a Wine prefix of its own (Wine drawing the window frames
# itself, as there is no window manager) and converts its BMP files to PNG.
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
trap 'rm -rf "$out"' EXIT
to_windows() { echo "Z:${1//\//\\}"; }
"$WINE" "$build/screenshots.exe" "$(to_windows "$out")" "$(to_windows "$root/samples")" </dev/null |
  tr -d '\r'
mkdir -p "$root/docs"
for name in main-browser main-options main-fileinfo main-tagwriter help renamer rename; do
  convert "$out/$name.bmp" "png:$root/docs/$name.png"
  echo "docs/$name.png"
done
