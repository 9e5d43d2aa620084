#!/bin/sh
# Draws the splash picture (400 x 300 JPEG): a dark blue gradient, a disc
# with an amber hub, a sound wave and the program's name. Needs ImageMagick.
# Usage: tools/picture/make_splash.sh [output]  (default resources/splash.jpg)
set -eu
out=${1:-"$(dirname "$0")/../../resources/splash.jpg"}

# One period of the wave every 50 pixels, across the whole width, drawn as
# short line pieces (an open path would be closed by the stroke).
wave=$(awk 'function y(x) { return 212 + 10 * sin(x * 3.14159265 / 25) }
            BEGIN { for (x = 0; x < 400; x += 2)
                      printf "line %d,%d %d,%d ", x, y(x), x + 2, y(x + 2) }')

convert -size 400x300 gradient:'#24407a'-'#0a1226' \
  -fill '#b9c3d6' -stroke '#e6ebf5' -strokewidth 2 -draw 'circle 200,110 200,25' \
  -fill none -stroke '#9aa6bd' -strokewidth 1 \
  -draw 'circle 200,110 200,40' -draw 'circle 200,110 200,55' -draw 'circle 200,110 200,70' \
  -fill '#e8a33c' -stroke '#c9862a' -strokewidth 2 -draw 'circle 200,110 200,84' \
  -fill '#24407a' -stroke none -draw 'circle 200,110 200,104' \
  -fill none -stroke '#e8a33c' -strokewidth 3 -draw "$wave" \
  -stroke none -fill white -font DejaVu-Sans-Bold -pointsize 30 \
  -gravity north -annotate +0+232 'Tarvolin 2.0' \
  -fill '#c8d2e6' -font DejaVu-Sans -pointsize 14 -annotate +0+272 'MP3 catalogue and tag editor' \
  -strip -quality 88 -sampling-factor 4:2:0 "$out"
