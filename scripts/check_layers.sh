#!/usr/bin/env bash
# Checks that every include of the product's folders runs the way the layers
# allow, and prints each one that does not (file:line, the include, the rule)
# before failing.
#
# Window-free logic (the top of each folder) runs
#   platform <- tags <- tracklist <- playlists / winamp / fileops <- app,
# the three peers do not include each other, and logic includes no window
# code: no ui/ folder and no Win32 window header, except the Win32 binding
# platform/win32_*. A subsystem's ui/ may use any logic, platform/ui and its
# own ui/, but not another subsystem's ui/ nor app/; platform/ui uses platform
# only; app/ui sits on top.
#
# Usage: scripts/check_layers.sh [source root]   (default: this script's repo)
set -euo pipefail

root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}

exec /usr/bin/env python3 - "$root" <<'PYTHON'
import os
import re
import sys

root = sys.argv[1]

# Rank of each folder's logic; a logic file includes only lower ranks and
# its own folder.
RANK = {"platform": 0, "tags": 1, "tracklist": 2,
        "playlists": 3, "winamp": 3, "fileops": 3, "app": 4}
# Headers of the Win32 window and shell interfaces.
WINDOW_HEADERS = {
    "windows.h", "windowsx.h", "winuser.h", "wingdi.h", "winbase.h", "winreg.h",
    "winnls.h", "commctrl.h", "commdlg.h", "shellapi.h", "shlobj.h", "shlwapi.h",
    "shobjidl.h", "objbase.h", "ole2.h", "oleidl.h", "olectl.h", "mmsystem.h",
    "uxtheme.h", "dwmapi.h", "wincodec.h", "winerror.h", "tchar.h",
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    """(folder, is_window_code) of a path below the root, or None."""
    parts = path.split("/")
    if parts[0] not in RANK:
        return None
    return parts[0], len(parts) > 2 and parts[1] == "ui"


def rule_broken(source, target):
    """The rule that an include of target from source breaks, or None."""
    folder, window = layer_of(source)
    parts = target.split("/")
    top = parts[0]
    if top == "resources":
        if window:
            return None
        return "window-free logic includes no window resources"
    if top not in RANK:
        return "includes only the product's own folders"
    target_window = len(parts) > 2 and parts[1] == "ui"
    if folder == "app" and window:
        return None  # app/ui sits on top
    if folder == "platform" and window:
        if top == "platform":
            return None
        return "platform/ui uses platform only"
    if window:
        if top == "app":
            return f"{folder}/ui includes nothing of app/"
        if target_window and top not in (folder, "platform"):
            return f"{folder}/ui uses no other subsystem's ui/"
        return None
    # Window-free logic.
    if target_window:
        return f"window-free logic ({folder}/) includes no window code ({top}/ui/)"
    if top == folder:
        return None
    if RANK[top] > RANK[folder]:
        return f"{folder}/ is below {top}/: logic includes only lower layers"
    if RANK[top] == RANK[folder]:
        return f"{folder}/ and {top}/ are peers and do not include each other"
    return None


def window_header_allowed(source):
    folder, window = layer_of(source)
    if window:
        return True
    return os.path.basename(source).startswith("win32_") and source.count("/") == 1 \
        and folder == "platform"


breaks = []
checked = 0
for folder in sorted(RANK):
    for directory, _, names in os.walk(os.path.join(root, folder)):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(directory, name)
            source = os.path.relpath(full, root).replace(os.sep, "/")
            with open(full, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    checked += 1
                    kind, target = match.groups()
                    if kind == "<":
                        if target.lower() in WINDOW_HEADERS and not window_header_allowed(source):
                            breaks.append((source, number, f"<{target}>",
                                           "window-free logic includes no Win32 window header "
                                           "(only platform/win32_* may)"))
                        continue
                    if "/" not in target:  # beside the including file
                        target = os.path.normpath(
                            os.path.join(os.path.dirname(source), target)).replace(os.sep, "/")
                    rule = rule_broken(source, target)
                    if rule:
                        breaks.append((source, number, f'"{target}"', rule))

for source, number, target, rule in breaks:
    print(f"{source}:{number}: includes {target}: {rule}")
if breaks:
    print(f"{len(breaks)} include(s) break the layers")
    sys.exit(1)
print(f"layers: {checked} includes checked, none breaks the layers")
PYTHON
