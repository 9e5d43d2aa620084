// The "Tag code page" list on the real main window's "Options" page: a
// drop-down list without an edit part in the page's free room, its entries,
// a choice taking effect at once, and the next tag read in it. "Keep file
// dates when writing tags": its place, and the modification times of the
// files the tag writer changes.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/main_form.h"
#include "platform/file_dates.h"
#include "platform/text_codec.h"
#include "platform/win32_registry.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"
#include "tests/tags/tag_writer_fixture.h"

namespace tarvolin {
namespace {

using testing::Id3v2TextTag;
using testing::SilentFrames;
using testing::TempFolder;

const char kTestKey[] = "SOFTWARE\\Tarvolin\\OptionsPageTest";

// "Кино" in Windows-1251.
const char kKinoIn1251[] = "\xCA\xE8\xED\xEE";

class OptionsPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeleteRegistryTree(kTestKey);
    main.Create(kTestKey);
  }
  void TearDown() override {
    DeleteRegistryTree(kTestKey);
    SetTagCodePage(0);
    SetKeepFileDates(false);
  }

  // Presses a key in the list as the user does with the list closed.
  void Press(WORD key) { SendMessageA(box().Handle(), WM_KEYDOWN, key, 0); }
  // Picks an entry as a click in the open list does: the selection, then
  // the notification the list sends its parent.
  void Pick(int index) {
    const HWND list = box().Handle();
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
  }
  DropDownList& box() { return main.options_page_.tag_code_page_list_; }

  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scoped{dialogs};
  MainForm main;
};

TEST_F(OptionsPageTest, TheListHasNoEditPartAndOffersTheDefaultThenTheCommonCodePages) {
  const OptionsPage& page = main.options_page_;
  const HWND list = page.tag_code_page_list_.Handle();
  EXPECT_EQ(GetWindowLongA(list, GWL_STYLE) & 3, CBS_DROPDOWNLIST);
  EXPECT_EQ(FindWindowExA(list, nullptr, "Edit", nullptr), nullptr);
  EXPECT_EQ(page.tag_code_page_label_.Text(), "Tag code page");

  const std::vector<TagCodePageEntry> entries = TagCodePageEntries(LegacyCodePage());
  ASSERT_EQ(page.tag_code_page_list_.Count(), static_cast<int>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i)
    EXPECT_EQ(page.tag_code_page_list_.Item(static_cast<int>(i)), entries[i].text) << i;
  EXPECT_EQ(page.tag_code_page_list_.Item(0),
            "System default (" + CodePageName(LegacyCodePage()) + ")");
  EXPECT_EQ(page.tag_code_page_list_.Item(2), "1251 Cyrillic");
  EXPECT_EQ(page.tag_code_page_list_.Item(14), "ISO-8859-1 Latin-1");
  // A first start: the default entry, and the tag code page is the system's.
  EXPECT_EQ(page.tag_code_page_list_.ItemIndex(), 0);
  EXPECT_EQ(TagCodePage(), LegacyCodePage());
  // The open list shows every entry without scrolling.
  EXPECT_EQ(SendMessageA(list, CB_GETMINVISIBLE, 0, 0), static_cast<LRESULT>(entries.size()));
}

// Beside the home page's row, inside the group, clear of every control
// that was there, and wide enough for its longest entry.
TEST_F(OptionsPageTest, TheListSitsInTheFreeRoomRightOfTheHomePage) {
  const OptionsPage& page = main.options_page_;
  const ui::Label& label = page.tag_code_page_label_;
  const DropDownList& list = page.tag_code_page_list_;
  EXPECT_EQ(list.Top(), page.home_page_box_.Top());
  EXPECT_EQ(list.Height(), page.home_page_box_.Height());
  EXPECT_GT(label.Left(), page.home_page_box_.Left() + page.home_page_box_.Width());
  EXPECT_GT(label.Left(), page.find_winamp_button_.Left() + page.find_winamp_button_.Width());
  EXPECT_LE(label.Left() + label.Width(), list.Left());
  EXPECT_LE(list.Left() + list.Width(), page.options_group_.Width() - 8);
  EXPECT_LE(list.Top() + list.Height(), page.options_group_.Height());

  HDC dc = GetDC(list.Handle());
  HGDIOBJ old = SelectObject(dc, ui::DefaultFont());
  const int room = list.Width() - GetSystemMetrics(SM_CXVSCROLL) - 6;
  for (int i = 0; i < list.Count(); ++i) {
    const std::string text = list.Item(i);
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    EXPECT_LE(size.cx, room) << text;
  }
  SelectObject(dc, old);
  ReleaseDC(list.Handle(), dc);
}

TEST_F(OptionsPageTest, ChoosingAnEntryMakesItTheTagCodePageAtOnce) {
  const std::vector<TagCodePageEntry> entries = TagCodePageEntries(LegacyCodePage());
  // Down through the list with the keyboard, each entry in turn.
  for (size_t i = 1; i < entries.size(); ++i) {
    Press(VK_DOWN);
    ASSERT_EQ(box().ItemIndex(), static_cast<int>(i));
    EXPECT_EQ(TagCodePage(), entries[i].code_page) << entries[i].text;
    EXPECT_EQ(main.options_page_.TagCodePageChoice(), entries[i].code_page) << entries[i].text;
  }
  Press(VK_HOME);
  EXPECT_EQ(box().ItemIndex(), 0);
  EXPECT_EQ(TagCodePage(), LegacyCodePage());
  EXPECT_EQ(main.options_page_.TagCodePageChoice(), 0u);
  // A click in the open list.
  Pick(10);
  EXPECT_EQ(box().Text(), "932 Japanese");
  EXPECT_EQ(TagCodePage(), 932u);
  Pick(2);
  EXPECT_EQ(TagCodePage(), 1251u);
  // Saving stores the choice as its number.
  main.options_page_.save_settings_button_.Click();
  EXPECT_EQ(RegistryKey::OpenOrCreate(kTestKey).ReadString("TagCodePage"), "1251");
}

// An ID3v2 artist in encoding 0 written on a Russian system: the rows and
// the File Info page keep what was read, the next read shows it right, and
// "Update list" rereads the rows with it.
TEST_F(OptionsPageTest, TheNextTagReadUsesTheChosenCodePage) {
  if (LegacyCodePage() == 1251) GTEST_SKIP() << "needs a legacy code page other than 1251";
  TempFolder dir;
  const std::string audio = SilentFrames(2);
  const std::string kino = dir.Write(
      "kino.mp3", Id3v2TextTag(3, {{"TIT2", 0, "Title"}, {"TPE1", 0, kKinoIn1251}}) + audio);
  const std::string other =
      dir.Write("other.mp3", Id3v2TextTag(3, {{"TPE1", 0, "Others"}}) + audio);
  TrackList& tracks = main.Tracks();
  tracks.AppendTrack(kino, "loaded artist", "loaded title");
  tracks.AppendTrack(other, "loaded artist", "loaded title");
  main.page_control_.SetActivePage(static_cast<int>(MainPage::kFileInfo));
  const FileInfoPage& info = main.file_info_page_;
  tracks.SetCurrentRow(2);
  tracks.SetCurrentRow(1);
  const std::string legacy = TextFromCodePage(kKinoIn1251, LegacyCodePage());
  const std::string kino_text = TextFromUtf16(u"\u041A\u0438\u043D\u043E");
  ASSERT_EQ(info.id3v2_artist_box_.Text(), legacy);
  ASSERT_NE(legacy, kino_text);

  Pick(2);  // "1251 Cyrillic"
  EXPECT_EQ(info.id3v2_artist_box_.Text(), legacy) << "kept until read again";
  EXPECT_EQ(tracks.Cell(kArtistColumn, 1), "loaded artist");
  tracks.SetCurrentRow(2);
  tracks.SetCurrentRow(1);
  EXPECT_EQ(info.id3v2_artist_box_.Text(), kino_text);

  main.RunCommand(MainCommand::kUpdateList);
  EXPECT_EQ(dialogs.Messages(), std::vector<ui::MessageBoxArgs>{});
  ASSERT_EQ(tracks.FileCount(), 2);
  EXPECT_EQ(tracks.Cell(kArtistColumn, 1), kino_text);
  EXPECT_EQ(tracks.Cell(kArtistColumn, 2), "Others");

  // Back to the system's code page: the same bytes read as before.
  Pick(0);
  main.RunCommand(MainCommand::kUpdateList);
  EXPECT_EQ(tracks.Cell(kArtistColumn, 1), legacy);
}

// In the free room right of the Winamp path, on the line of "Minimize
// program on tag write", inside the group, its caption whole.
TEST_F(OptionsPageTest, KeepFileDatesSitsRightOfTheWinampPath) {
  const OptionsPage& page = main.options_page_;
  const ui::CheckBox& box = page.keep_file_dates_check_;
  EXPECT_EQ(box.Text(), "Keep file dates when writing tags");
  EXPECT_EQ(box.Top(), page.minimize_on_write_check_.Top());
  EXPECT_GT(box.Left(), page.find_winamp_button_.Left() + page.find_winamp_button_.Width());
  EXPECT_GT(box.Left(),
            page.minimize_on_write_check_.Left() + page.minimize_on_write_check_.Width());
  EXPECT_LE(box.Left() + box.Width(), page.options_group_.Width() - 8);
  EXPECT_LE(box.Top() + box.Height(), page.tag_code_page_list_.Top());
  SIZE ideal{};
  SendMessageA(box.Handle(), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal));
  EXPECT_LE(ideal.cx, box.Width());
  EXPECT_FALSE(box.Checked());  // off at a first start
  EXPECT_FALSE(KeepFileDates());
}

// A file's last-write time, in 100 ns steps since 1601.
int64_t ModifiedTime(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  FILETIME time{};
  EXPECT_TRUE(GetFileTime(file, nullptr, nullptr, &time)) << path;
  CloseHandle(file);
  return static_cast<int64_t>((static_cast<uint64_t>(time.dwHighDateTime) << 32) |
                              time.dwLowDateTime);
}

void SetModifiedTime(const std::string& path, int64_t value) {
  HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  const FILETIME time{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
  EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &time)) << path;
  CloseHandle(file);
}

// Every write of the tag writer, the ID3v1 trailer alone and the ID3v2 tag
// in place or grown, and the removal of both: the files keep their
// modification times with "Keep file dates when writing tags" ticked, and
// get new ones with it unticked.
TEST_F(OptionsPageTest, KeepFileDatesKeepsTheModificationTimeOfEveryTagWrite) {
  constexpr int64_t kNewYear2001 = 126227808000000000;  // 2001-01-01 00:00 UTC
  constexpr int64_t kYear = 365LL * 24 * 3600 * 10000000;
  const std::string audio = SilentFrames(2);
  const std::string trailer = testing::MakeTrailer({"Old", "Band"});
  const std::string v2 = testing::TagWithPicture23();
  struct Case {
    const char* what;
    bool write, id3v2;
    std::vector<std::string> files;
  } cases[] = {
      {"ID3v1 alone", true, false, {audio + trailer, audio}},
      {"ID3v2 in place, and a new one", true, true, {v2 + audio + trailer, audio + trailer}},
      {"both removed", false, true, {v2 + audio + trailer, v2 + audio}},
  };
  main.options_page_.update_after_write_check_.SetChecked(false);
  TagWriterPage& writer = main.tag_writer_page_;
  writer.allow_tag_changes_check_.SetChecked(true);
  for (const bool keep : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.what << (keep ? ", kept" : ", not kept"));
      main.options_page_.keep_file_dates_check_.SetChecked(keep);
      ASSERT_EQ(KeepFileDates(), keep);
      TempFolder dir;
      main.Tracks().ClearTrackList();
      std::vector<std::string> paths;
      for (size_t i = 0; i < c.files.size(); ++i) {
        paths.push_back(dir.Write(std::to_string(i) + ".mp3", c.files[i]));
        SetModifiedTime(paths.back(), kNewYear2001);
        main.Tracks().AppendTrack(paths.back());
      }
      writer.id3v1_check_.SetChecked(c.write);
      writer.write_id3v2_check_.SetChecked(c.write && c.id3v2);
      writer.remove_id3v2_check_.SetChecked(!c.write && c.id3v2);
      if (c.write) {
        writer.artist_check_.SetChecked(true);
        writer.artist_box_.SetText("Someone");
      }
      if (!c.write) dialogs.AnswerMessage(ui::MessageResult::Ok);
      dialogs.AnswerMessage(ui::MessageResult::Ok);
      main.RunCommand(MainCommand::kWriteAllTags);
      for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string bytes = TempFolder::Read(paths[i]);
        ASSERT_TRUE(bytes != c.files[i]);  // the file was changed
        if (keep)
          EXPECT_EQ(ModifiedTime(paths[i]), kNewYear2001);
        else
          EXPECT_GT(ModifiedTime(paths[i]), kNewYear2001 + 20 * kYear);
      }
    }
  }
  // The questions alone, no failure: one in write mode, two in clear mode.
  ASSERT_EQ(dialogs.Messages().size(), 8u);
  for (const ui::MessageBoxArgs& message : dialogs.Messages())
    EXPECT_NE(message.caption, "Error") << message.text;
}

}  // namespace
}  // namespace tarvolin
