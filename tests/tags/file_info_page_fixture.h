// The "File Info" page's test fixture: the page on a hidden form over a
// track list, real files in a temporary folder, scripted dialogs, and
// builders of ID3v2 tags in both versions.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/app_title.h"
#include "platform/standard_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "tags/file_sizes.h"
#include "tags/genres.h"
#include "tags/ui/file_info_page.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin::testing {

using ui::MessageBoxArgs;
using ui::MessageButtons;
using ui::MessageIcon;

// The data of the first frame with the identifier in the ID3v2 tag at the
// start of bytes (version 3 or 4, no extended header); nothing when there
// is no tag or no such frame.
inline std::optional<std::string> FrameData(const std::string& bytes, const std::string& id) {
  for (const FoundFrame& frame : Id3v2FramesOf(bytes))
    if (frame.id == id) return frame.bytes.substr(10);
  return std::nullopt;
}

// A field of an expected trailer: the text, then blanks up to the width.
inline std::string Padded(const std::string& text, size_t width) {
  return text + std::string(width - text.size(), ' ');
}

// Opening with no sharing succeeds only when nobody holds the file open.
inline bool ClosedByEveryone(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

class FileInfoPageTest : public ::testing::Test {
 protected:
  FileInfoPageTest() : scope(dialogs) {
    // Hidden: under Wine a shown top-level window takes seconds to destroy.
    host.Create({"File Info", 610, 230});
    page.Create(host.Handle());
    // As the main window does at creation.
    page.ShowStartState();
    page.FillGenreLists();
    tracks.Hooks().click = [this] { Click(); };
    // As the program does: an error that leaves a handler is shown in the
    // standard error message box.
    ui::SetUnhandledErrorHandler([](const std::exception& e) { ui::ShowStandardError(e.what()); });
  }
  ~FileInfoPageTest() override { ui::SetUnhandledErrorHandler(nullptr); }

  // The grid's click reaction as the main window runs it with this page in
  // front.
  void Click() {
    status = SizeSummaryText(tracks.Cell(kFilenameColumn, tracks.Row()), tracks.SelectedPaths());
    page.ShowCurrentRow(tracks, read_tag);
  }
  // Lists the files with cells of their own and shows the first, as after
  // loading.
  void Load(std::initializer_list<std::string> paths) {
    tracks.ClearTrackList();
    for (const std::string& path : paths) tracks.AppendTrack(path, "loaded artist", "loaded title");
    Click();
  }
  // "Update" as the button runs it: an error goes to the standard error box.
  void Update() {
    ui::RunGuarded([this] { page.OnUpdateClick(tracks); });
  }
  void SelectGenre(ui::ComboBox& box, const std::string& name) {
    for (int i = 0; i < box.Count(); ++i)
      if (box.Item(i) == name) box.SetItemIndex(i);
    ASSERT_EQ(box.Item(box.ItemIndex()), name);
  }
  std::string SelectedGenre(const ui::ComboBox& box) const {
    const int index = box.ItemIndex();
    return index < 0 ? "<none>" : box.Item(index);
  }
  std::string ArtistCell(int row) const { return tracks.Cell(kArtistColumn, row); }
  std::string TitleCell(int row) const { return tracks.Cell(kTitleColumn, row); }
  void ExpectStandardError(const std::string& text) {
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0],
              (MessageBoxArgs{text, AppTitle, MessageIcon::Error, MessageButtons::Ok}));
  }

  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scope;
  TempFolder dir;
  ui::Form host;
  FileInfoPage page;
  TrackList tracks;
  std::string status;
  bool read_tag = true;  // the option "Read tag on click"
};

// Text typed as the user types it: into the edit's selection, which the
// edit's limit holds to its number of characters.
inline void Type(ui::Edit& edit, const std::string& text) {
  edit.SetText("");
  SendMessageA(edit.Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace tarvolin::testing
