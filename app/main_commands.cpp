/*
 * Holds the fixed table that ties each command to its menu places, its key and the rule for who
 * takes that key, and answers the key handler's questions from it. FormTakesKey looks at the key
 * alone, as a cheap first test; FormKeyDownCommand then weighs the full state and yields the
 * command to run. Both scan the same constant rows, so a key changed in the table changes for both
 * at once. Nothing here runs a command.
 */
#include "app/main_commands.h"

#include <algorithm>
#include <iterator>

namespace tarvolin {

namespace {

using C = MainCommand;
using U = KeyUse;
using namespace keys;

// The pop-up menu's order counts in tens, so that an item fits in between.
constexpr MainCommandRow kTable[] = {
    // id                   menu bar: submenu, caption, separator before
    //                      track list's menu: order, caption, separator before
    //                      key, who takes it
    {C::kOpenPlaylist, {"&File", "Open playlist..."}, {}, Plain(kF3)},
    {C::kPhysicallyRemove,
     {"&File", "Physically remove file(s) from disk"},
     {20, "&Physically remove file(s)", true},
     Plain(kF8)},
    {C::kCopyFiles, {"&File", "Copy file(s) to..."}, {}, Plain(kF5)},
    {C::kRenameFile, {"&File", "Rename file..."}, {}, Plain(kF6)},
    {C::kExit, {"&File", "E&xit", true}, {120, "&Exit", true}, Plain(kF10), U::kMenusThenForm},
    {C::kClearList,
     {"List", "Clear"},
     {30, "Clear list", true},
     CtrlKey(kDelete),
     U::kMenusThenForm},
    {C::kUpdateList, {"List", "Update"}, {40, "Update list"}, CtrlKey('U'), U::kMenusThenForm},
    {C::kFindText, {"List", "Find text..."}, {110, "Find text in list"}, CtrlKey('F')},
    {C::kGetWinampList, {"List", "Get WinAmp playlist", true}, {}, ShiftKey(kInsert)},
    {C::kEnqueueInWinamp,
     {"List", "Enqueue current list in WinAmp"},
     {80, "Enqueue list in Winamp"},
     CtrlKey(kInsert),
     U::kMenusThenForm},
    {C::kExcelTable, {"Generate", "Excel table"}, {}, CtrlKey('E')},
    {C::kAsciiTable,
     {"Generate", "ASCII table"},
     {50, "Make ASCII table", true},
     CtrlKey('T'),
     U::kMenusThenForm},
    {C::kM3uPlaylist,
     {"Generate", "M3U playlist"},
     {60, "Make m3u playlist"},
     CtrlKey('M'),
     U::kMenusThenForm},
    {C::kHtmlPlaylist, {"Generate", "HTML playlist"}, {70, "Make HTML playlist"}, CtrlKey('H')},
    {C::kAnnotationMaker, {"Utilites", "Annotation maker"}, {}, {}},
    {C::kFileRenamer, {"Utilites", "File renamer"}, {}, {}},
    {C::kAbout,
     {nullptr, "About Tarvolin 2.0 FE"},
     {10, "About Tarvolin..."},
     Plain(kF1),
     U::kForm},
    {C::kClearSelection, {}, {90, "Clear selection", true}, Plain(kDelete)},
    {C::kAddToWinamp, {}, {100, "Add file(s) to Winamp"}, Plain(kInsert)},
    {C::kOptionsPage, {}, {}, Plain(kF9), U::kForm},
    {C::kWriteFileTag, {}, {}, Plain(kReturn), U::kFormOnFileInfo},
    {C::kWriteAllTags, {}, {}, Plain(kReturn), U::kFormOnTagWriter},
    {C::kCancelQuestion, {}, {}, Plain(kEscape), U::kFormWhileCopying},
    {C::kRowUp, {}, {}, Plain(kUp), U::kFormRowUp},
    {C::kRowDown, {}, {}, Plain(kDown), U::kFormRowDown},
    {C::kDeleteListFiles, {}, {}, {}},
    {C::kWaitForWorkers, {}, {}, {}},
    // Elsewhere Ctrl+A stays the focused box's own (all of its text).
    {C::kSelectAllRows, {}, {}, CtrlKey('A'), U::kFormOnGrid},
};
// Catches a forgotten row, but only by count: a command listed twice in place of another would
// still pass.
static_assert(std::size(kTable) == kMainCommandCount, "one row per command");

// Rows of kMenusThenForm count as well, since the key handler also runs those when no menu took
// the key.
bool TakenByForm(KeyUse use) { return use != KeyUse::kMenus; }

// Whether the key handler runs the row's command in this state.
bool RuleAllows(const MainCommandRow& row, const MainKeyState& s) {
  // There is no default case, so a compiler that checks enum switches can point out a KeyUse added
  // without a rule.
  switch (row.use) {
    case KeyUse::kMenus:
      return false;
    case KeyUse::kMenusThenForm:
    case KeyUse::kForm:
      return true;
    case KeyUse::kFormOnFileInfo:
      return s.page == MainPage::kFileInfo;
    case KeyUse::kFormOnTagWriter:
      return s.page == MainPage::kTagWriter;
    case KeyUse::kFormWhileCopying:
      return s.copy_running;
    case KeyUse::kFormOnGrid:
      return s.grid_focused;
    case KeyUse::kFormRowUp:
      // Row 1 is the first file row, so moving up starts from row 2.
      return !s.grid_focused && !s.list_dropped_down && s.row > 1;
    case KeyUse::kFormRowDown:
      // With row_count 5 the rows end at 4: down is allowed from 3 and refused from 4.
      return !s.grid_focused && !s.list_dropped_down && s.row < s.row_count - 1;
  }
  return false;
}

}  // namespace

// The span points at static constant data, so it stays valid for the whole run.
std::span<const MainCommandRow> MainCommandTable() { return kTable; }

// True means only that some row might want the key. Enter gives true on whichever page is in
// front, though FormKeyDownCommand may still find nothing to run.
bool FormTakesKey(const MainKey& key) {
  return key.code != 0 && std::any_of(std::begin(kTable), std::end(kTable), [&](const auto& row) {
           return TakenByForm(row.use) && row.key == key;
         });
}

// Returns the first row in table order whose key matches exactly and whose rule allows it, so
// order matters only where two rows share a key and both rules can hold.
std::optional<MainCommand> FormKeyDownCommand(const MainKeyState& state) {
  // Rows without a key hold code 0 too, and would otherwise compare equal to an empty key.
  if (state.key.code == 0) return std::nullopt;
  // A matching key with a refusing rule does not end the search. Enter on the tag writer page
  // passes over kWriteFileTag and reaches kWriteAllTags.
  for (const MainCommandRow& row : kTable)
    if (row.key == state.key && RuleAllows(row, state)) return row.id;
  // Also the result for keys that belong to the menus alone, such as F3.
  return std::nullopt;
}

}  // namespace tarvolin
