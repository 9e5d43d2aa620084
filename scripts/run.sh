#!/usr/bin/env bash
# Installs what is missing, builds Tarvolin and starts it under Wine. On a
# machine without a display it runs in a virtual one and writes a screenshot.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

bash "$root/scripts/setup.sh"
echo "[run] building tarvolin.exe"
cmake --build "$root/build/win64" -j "${TARVOLIN_JOBS:-2}" --target tarvolin

# The program's own Wine prefix lives with the user's data, not in the build
# folder, so that its registry (the saved settings) lasts from run to run.
TARVOLIN_WINEPREFIX="${TARVOLIN_WINEPREFIX:-${XDG_DATA_HOME:-$HOME/.local/share}/tarvolin/wineprefix}"
# shellcheck source=wine-env.sh
source "$root/scripts/wine-env.sh"
headless=0
if [ -z "${DISPLAY:-}" ]; then
  headless=1
  tarvolin_start_xvfb
  # A window manager, as on a desktop: title bars in the screenshot, and no
  # wait of Wine's for hidden windows (the splash) to be withdrawn.
  tarvolin_start_openbox
  trap 'tarvolin_stop_openbox; tarvolin_stop_background' EXIT
fi
tarvolin_start_wine

exe="$root/build/win64/tarvolin.exe"
echo "[run] starting $exe"
"$WINE" "$exe" </dev/null >/dev/null 2>&1 &
program=$!

if [ "$headless" -eq 1 ]; then
  shot="$root/build/screenshot.png"
  # The main window shown, then a moment for its first paint.
  if ! tarvolin_wait_window "Tarvolin v.2.0 Freeware Edition" "${TARVOLIN_SHOT_TIMEOUT:-60}"; then
    echo "[run] the main window did not appear within ${TARVOLIN_SHOT_TIMEOUT:-60} s" >&2
  fi
  sleep "${TARVOLIN_SHOT_DELAY:-0.5}"
  tarvolin_screenshot "$shot"
  echo "[run] no display here: Tarvolin runs in a virtual display ($DISPLAY)."
  echo "[run] screenshot written to $shot"
  if [ -t 0 ]; then
    echo "[run] press Ctrl+C to stop it"
    wait "$program" || true
  else
    kill "$program" 2>/dev/null || true
  fi
else
  wait "$program" || true
fi
