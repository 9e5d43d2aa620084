#!/usr/bin/env bash
# The layer check itself: over small trees of its own it passes the includes
# the layers allow and names each one that breaks them, with its rule.
set -uo pipefail
check=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/check_layers.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failed=0

# put FILE LINE...: writes a source file of the tree.
put() {
  local file=$tree/$1
  shift
  mkdir -p "$(dirname "$file")"
  printf '%s\n' "$@" >"$file"
}

put platform/file_system.h '#include <string>'
put platform/win32_file_system.cpp '#include <windows.h>' '#include "platform/file_system.h"'
put platform/ui/window.h '#include <windows.h>' '#include "platform/file_system.h"'
put tags/id3v1.h '#include "platform/file_system.h"'
put tracklist/track_list.h '#include "tags/id3v1.h"'
put winamp/ui/panel.h '#include "platform/ui/window.h"' '#include "tracklist/track_list.h"'
put app/ui/main_form.h '#include "winamp/ui/panel.h"'
if ! out=$(bash "$check" "$tree"); then
  echo "a tree that keeps the layers failed the check:"
  echo "$out"
  failed=1
fi

# Each break, and the rule the check must name for it.
breaks=(
  'platform/ui/grid.h|#include "tracklist/track_list.h"|platform/ui uses platform only'
  'tags/genres.h|#include "tracklist/track_list.h"|logic includes only lower layers'
  'tags/id3v2.cpp|#include <windows.h>|no Win32 window header'
  'tracklist/loading.h|#include "platform/ui/window.h"|includes no window code'
  'playlists/import.h|#include "winamp/ui/panel.h"|includes no window code'
  'playlists/m3u.h|#include "fileops/names.h"|are peers'
  'fileops/ui/copy.h|#include "winamp/ui/panel.h"|no other subsystem'"'"'s ui/'
  'winamp/ui/exchange.h|#include "app/ui/main_form.h"|includes nothing of app/'
)
for entry in "${breaks[@]}"; do
  IFS='|' read -r file include rule <<<"$entry"
  put "$file" "$include"
  out=$(bash "$check" "$tree")
  status=$?
  if [ "$status" -ne 1 ] || ! grep -qF "$file:1: includes" <<<"$out" || ! grep -qF "$rule" <<<"$out"; then
    echo "not caught as \"$rule\": $file with $include (exit $status):"
    echo "$out"
    failed=1
  fi
  rm "$tree/$file"
done

[ "$failed" -eq 0 ] && echo "check_layers_test: every break caught"
exit "$failed"
