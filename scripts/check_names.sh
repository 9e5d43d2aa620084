#!/usr/bin/env bash
# Checks that no name from a form designer is left in the code, the tests and
# the tools: numbered forms, controls and handlers (TForm1, Edit12,
# SpeedButton19Click, N3Click) and the misspellings they came with. Prints
# each one found (file:line: the name) before failing.
#
# Usage: scripts/check_names.sh [source root]   (default: this script's repo)
set -euo pipefail

root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}

exec /usr/bin/env python3 - "$root" <<'PYTHON'
import os
import re
import sys

root = sys.argv[1]
KINDS = ("Form|TForm|SpeedButton|BitBtn|Button|Edit|ComboBox|CheckBox|RadioButton|RadioGroup|"
         "Panel|Label|Memo|ListBox|GroupBox|TrackBar|Image|Timer|PageControl|TabSheet|"
         "ProgressBar|StatusBar|MainMenu|PopupMenu|OpenDialog|SaveDialog|StringGrid|Splitter|"
         "Bevel|ScrollBox|ShellTreeView|ShellListView|UpDown|Shape")
DESIGNER = re.compile(r"\b(?:T?(?:%s)\d+[A-Za-z]*|N\d+Click|[A-Za-z]+\d+Click)\b" % KINDS)
MISSPELT = re.compile(r"Physicaly|Rebame|WinAmp(?!Path\b)(?![a-z])")
FOLDERS = ("app", "fileops", "platform", "playlists", "tags", "tracklist", "winamp", "tests",
           "tools")
found = 0
for folder in FOLDERS:
    for base, _, names in os.walk(os.path.join(root, folder)):
        for name in sorted(names):
            if not name.endswith((".cpp", ".h", ".rc")):
                continue
            path = os.path.join(base, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    for match in list(DESIGNER.finditer(line)) + list(MISSPELT.finditer(line)):
                        # A text the program shows or stores (a registry value name) is
                        # not a name of the code.
                        before = line[:match.start()]
                        if before.count('"') % 2 == 1:
                            continue
                        print(f"{os.path.relpath(path, root)}:{number}: {match.group(0)}")
                        found += 1
if found:
    print(f"{found} designer names or misspellings left")
    sys.exit(1)
PYTHON
