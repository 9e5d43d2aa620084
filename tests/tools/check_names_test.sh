#!/usr/bin/env bash
# The designer-name check itself: a small tree of its own with such names in
# code and comments fails and names each one; texts in quotes (a caption, a
# registry value name) and plain names pass.
set -uo pipefail
check=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/check_names.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failed=0
mkdir -p "$tree/app/ui" "$tree/tests/app"
cat >"$tree/app/ui/clean.cpp" <<'CPP'
// The main window's play button and its handler.
void MainForm::OnPlayClick() { settings.Write("WinAmpPath", "Edit12 is a caption"); }
ui::Edit title_box_;  // "Button1" in quotes is a text
CPP
if ! out=$(bash "$check" "$tree"); then
  echo "a tree without designer names failed the check:"
  echo "$out"
  failed=1
fi
cat >"$tree/tests/app/named.cpp" <<'CPP'
TForm1 main;
main.Edit12.SetText("x");  // and SpeedButton19Click in a comment
void Physicalydeletefromdisk1Click();
WinAmpControl control;
CPP
out=$(bash "$check" "$tree") && {
  echo "a tree with designer names passed the check"
  failed=1
}
for name in "tests/app/named.cpp:1: TForm1" "tests/app/named.cpp:2: Edit12" \
  "tests/app/named.cpp:2: SpeedButton19Click" "tests/app/named.cpp:3: Physicalydeletefromdisk1Click" \
  "tests/app/named.cpp:3: Physicaly" "tests/app/named.cpp:4: WinAmp"; do
  grep -qxF "$name" <<<"$out" || {
    echo "the check did not name $name; it printed:"
    echo "$out"
    failed=1
  }
done
exit $failed
