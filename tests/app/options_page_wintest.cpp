// The "Tag code page" and "ID3v2 Latin-1 texts" lists on the real main
// window's "Options" page: drop-down lists without an edit part in the
// page's free room, their entries, a choice taking effect at once, and the
// next tag read in it. "Keep file dates when writing tags": its place, and
// the modification times of the files the tag writer changes.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/main_form.h"
#include "platform/file_dates.h"
#include "platform/read_ahead.h"
#include "platform/text_codec.h"
#include "platform/win32_registry.h"
#include "tests/support/form_controls.h"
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
    SetId3v2Latin1CodePage(0);
    SetKeepFileDates(false);
  }

  // Presses a key in the list as the user does with the list closed.
  void Press(WORD key) { SendMessageA(box().Handle(), WM_KEYDOWN, key, 0); }
  // Picks an entry as a click in the open list does: the selection, then
  // the notification the list sends its parent.
  void Pick(int index) { PickIn(box(), index); }
  void PickIn(DropDownList& box, int index) {
    const HWND list = box.Handle();
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
  }
  DropDownList& box() { return ControlIn<DropDownList>(main, OptionsPage::kTagCodePageList); }
  DropDownList& latin1_box() {
    return ControlIn<DropDownList>(main, OptionsPage::kId3v2Latin1List);
  }
  // A control of the main window's pages.
  template <class T = ui::Window>
  T& Get(int id) {
    return ControlIn<T>(main, id);
  }
  ui::CheckBox& Box(int id) { return Get<ui::CheckBox>(id); }
  // The tag code page that "Save configuration" stores now.
  std::optional<std::string> SavedTagCodePage() { return Saved("TagCodePage"); }
  // A value that "Save configuration" stores now.
  std::optional<std::string> Saved(const char* value_name) {
    ClickControl(main, OptionsPage::kSaveSettingsButton);
    return RegistryKey::OpenOrCreate(kTestKey).ReadString(value_name);
  }

  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scoped{dialogs};
  MainForm main;
};

TEST_F(OptionsPageTest, TheListHasNoEditPartAndOffersTheDefaultThenTheCommonCodePages) {
  const HWND list = box().Handle();
  EXPECT_EQ(GetWindowLongA(list, GWL_STYLE) & 3, CBS_DROPDOWNLIST);
  EXPECT_EQ(FindWindowExA(list, nullptr, "Edit", nullptr), nullptr);
  EXPECT_EQ(Get<ui::Label>(OptionsPage::kTagCodePageLabel).Text(), "Tag code page");

  const std::vector<TagCodePageEntry> entries = TagCodePageEntries(LegacyCodePage());
  ASSERT_EQ(box().Count(), static_cast<int>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i)
    EXPECT_EQ(box().Item(static_cast<int>(i)), entries[i].text) << i;
  EXPECT_EQ(box().Item(0), "System default (" + CodePageName(LegacyCodePage()) + ")");
  EXPECT_EQ(box().Item(2), "1251 Cyrillic");
  EXPECT_EQ(box().Item(14), "ISO-8859-1 Latin-1");
  // A first start: the default entry, and the tag code page is the system's.
  EXPECT_EQ(box().ItemIndex(), 0);
  EXPECT_EQ(TagCodePage(), LegacyCodePage());
  // The open list shows every entry without scrolling.
  EXPECT_EQ(SendMessageA(list, CB_GETMINVISIBLE, 0, 0), static_cast<LRESULT>(entries.size()));
}

// Beside the home page's row, inside the group, clear of every control
// that was there, and wide enough for its longest entry.
TEST_F(OptionsPageTest, TheListSitsInTheFreeRoomRightOfTheHomePage) {
  const ui::Window& label = Get(OptionsPage::kTagCodePageLabel);
  const DropDownList& list = box();
  const ui::Window& home_page = Get(OptionsPage::kHomePageBox);
  const ui::Window& find_winamp = Get(OptionsPage::kFindWinampButton);
  const ui::Window& group = Get(OptionsPage::kOptionsGroup);
  EXPECT_EQ(list.Top(), home_page.Top());
  EXPECT_EQ(list.Height(), home_page.Height());
  EXPECT_GT(label.Left(), home_page.Left() + home_page.Width());
  EXPECT_GT(label.Left(), find_winamp.Left() + find_winamp.Width());
  EXPECT_LE(label.Left() + label.Width(), list.Left());
  EXPECT_LE(list.Left() + list.Width(), group.Width() - 8);
  EXPECT_LE(list.Top() + list.Height(), group.Height());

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
  // Down through the list with the keyboard, each entry in turn: the tag
  // code page, and the choice that is saved.
  for (size_t i = 1; i < entries.size(); ++i) {
    Press(VK_DOWN);
    ASSERT_EQ(box().ItemIndex(), static_cast<int>(i));
    EXPECT_EQ(TagCodePage(), entries[i].code_page) << entries[i].text;
    EXPECT_EQ(SavedTagCodePage(), std::to_string(entries[i].code_page)) << entries[i].text;
  }
  Press(VK_HOME);
  EXPECT_EQ(box().ItemIndex(), 0);
  EXPECT_EQ(TagCodePage(), LegacyCodePage());
  EXPECT_EQ(SavedTagCodePage(), "0");
  // A click in the open list.
  Pick(10);
  EXPECT_EQ(box().Text(), "932 Japanese");
  EXPECT_EQ(TagCodePage(), 932u);
  Pick(2);
  EXPECT_EQ(TagCodePage(), 1251u);
  // Saving stores the choice as its number.
  EXPECT_EQ(SavedTagCodePage(), "1251");
}

// An ID3v1 artist written on a Russian system: the rows and the File Info
// page keep what was read, the next read shows it right, and "Update list"
// rereads the rows with it. An ID3v2 text in encoding 0 beside it is
// ISO-8859-1 whatever the tag code page.
TEST_F(OptionsPageTest, TheNextTagReadUsesTheChosenCodePage) {
  if (LegacyCodePage() == 1251) GTEST_SKIP() << "needs a legacy code page other than 1251";
  TempFolder dir;
  const std::string audio = SilentFrames(2);
  const std::string kino = dir.Write(
      "kino.mp3", audio + testing::MakeTrailer({.title = "Title", .artist = kKinoIn1251}));
  const std::string other =
      dir.Write("other.mp3", Id3v2TextTag(3, {{"TPE1", 0, "Bj\xF6rk"}}) + audio +
                                 testing::MakeTrailer({.artist = kKinoIn1251}));
  TrackList& tracks = main.Tracks();
  tracks.AppendTrack(kino, "loaded artist", "loaded title");
  tracks.AppendTrack(other, "loaded artist", "loaded title");
  ClickTab(main, MainForm::kPageControl, static_cast<int>(MainPage::kFileInfo));
  const ui::Edit& artist = Get<ui::Edit>(FileInfoPage::kId3v1ArtistBox);
  const ui::Edit& id3v2_artist = Get<ui::Edit>(FileInfoPage::kId3v2ArtistBox);
  tracks.SetCurrentRow(2);
  tracks.SetCurrentRow(1);
  const std::string legacy = TextFromCodePage(kKinoIn1251, LegacyCodePage());
  const std::string kino_text = TextFromUtf16(u"\u041A\u0438\u043D\u043E");
  const std::string bjork = TextFromUtf16(u"Bj\u00F6rk");
  ASSERT_EQ(artist.Text(), legacy);
  ASSERT_NE(legacy, kino_text);

  Pick(2);  // "1251 Cyrillic"
  EXPECT_EQ(artist.Text(), legacy) << "kept until read again";
  EXPECT_EQ(tracks.Cell(kArtistColumn, 2), "loaded artist");
  tracks.SetCurrentRow(2);
  EXPECT_EQ(artist.Text(), kino_text);
  EXPECT_EQ(id3v2_artist.Text(), bjork);
  tracks.SetCurrentRow(1);
  EXPECT_EQ(artist.Text(), kino_text);

  main.RunCommand(MainCommand::kUpdateList);
  EXPECT_EQ(dialogs.Messages(), std::vector<ui::MessageBoxArgs>{});
  ASSERT_EQ(tracks.FileCount(), 2);
  EXPECT_EQ(tracks.Cell(kArtistColumn, 1), kino_text);
  EXPECT_EQ(tracks.Cell(kArtistColumn, 2), bjork);  // the ID3v2 artist

  // Back to the system's code page: the same bytes read as before.
  Pick(0);
  main.RunCommand(MainCommand::kUpdateList);
  EXPECT_EQ(tracks.Cell(kArtistColumn, 1), legacy);
  EXPECT_EQ(tracks.Cell(kArtistColumn, 2), bjork);
}

TEST_F(OptionsPageTest, TheId3v2Latin1ListOffersTheStandardThenTheLegacyCodePages) {
  const HWND list = latin1_box().Handle();
  EXPECT_EQ(GetWindowLongA(list, GWL_STYLE) & 3, CBS_DROPDOWNLIST);
  EXPECT_EQ(FindWindowExA(list, nullptr, "Edit", nullptr), nullptr);
  EXPECT_EQ(Get<ui::Label>(OptionsPage::kId3v2Latin1Label).Text(), "ID3v2 Latin-1 texts");
  const std::vector<TagCodePageEntry> entries = Id3v2Latin1Entries();
  ASSERT_EQ(latin1_box().Count(), static_cast<int>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i)
    EXPECT_EQ(latin1_box().Item(static_cast<int>(i)), entries[i].text) << i;
  EXPECT_EQ(latin1_box().Item(0), "ISO-8859-1 (standard)");
  EXPECT_EQ(latin1_box().Item(2), "1251 Cyrillic");
  // A first start: the standard, stored as 0.
  EXPECT_EQ(latin1_box().ItemIndex(), 0);
  EXPECT_EQ(Id3v2Latin1CodePage(), kLatin1CodePage);
  EXPECT_EQ(Saved("Id3v2Latin1CodePage"), "0");
  EXPECT_EQ(SendMessageA(list, CB_GETMINVISIBLE, 0, 0), static_cast<LRESULT>(entries.size()));

  // Below the tag code page's list, on the line of "Save configuration",
  // the two lists one above the other, inside the group, clear of the
  // controls left of them, and wide enough for the longest entry.
  const ui::Window& label = Get(OptionsPage::kId3v2Latin1Label);
  const ui::Window& tag_label = Get(OptionsPage::kTagCodePageLabel);
  const DropDownList& latin1 = latin1_box();
  const ui::Window& save = Get(OptionsPage::kSaveSettingsButton);
  const ui::Window& group = Get(OptionsPage::kOptionsGroup);
  EXPECT_EQ(latin1.Left(), box().Left());
  EXPECT_EQ(latin1.Width(), box().Width());
  EXPECT_GE(latin1.Top(), box().Top() + box().Height());
  EXPECT_EQ(latin1.Top(), save.Top());
  EXPECT_EQ(label.Left(), tag_label.Left());
  EXPECT_GT(label.Left(), save.Left() + save.Width());
  EXPECT_LE(label.Left() + label.Width(), latin1.Left());
  EXPECT_LE(tag_label.Left() + tag_label.Width(), box().Left());
  EXPECT_LE(latin1.Left() + latin1.Width(), group.Width() - 8);
  EXPECT_LE(latin1.Top() + latin1.Height(), group.Height());
  HDC dc = GetDC(list);
  HGDIOBJ old = SelectObject(dc, ui::DefaultFont());
  SIZE caption{};
  const std::string caption_text = Get<ui::Label>(OptionsPage::kId3v2Latin1Label).Text();
  GetTextExtentPoint32A(dc, caption_text.c_str(), static_cast<int>(caption_text.size()), &caption);
  EXPECT_LE(caption.cx, label.Width());
  const int room = latin1.Width() - GetSystemMetrics(SM_CXVSCROLL) - 6;
  for (int i = 0; i < latin1.Count(); ++i) {
    const std::string text = latin1.Item(i);
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    EXPECT_LE(size.cx, room) << text;
  }
  SelectObject(dc, old);
  ReleaseDC(list, dc);
}

// A library with Russian ID3v1 tags and western ID3v2 tags: with the tag
// code page 1251 the rows show the ID3v2 artist "Björk" and the File Info
// page both tags right. Choosing "1251 Cyrillic" for ID3v2 Latin-1 texts
// applies at once to the next read: the File Info page on the next row
// shown, and the rows that "Update list" rereads, read ahead on workers
// (enough rows for that), then back with the standard. The ID3v1 tags read
// the same throughout, and each choice is what "Save configuration" stores.
TEST_F(OptionsPageTest, TheId3v2Latin1ChoiceChangesWhatALoadedRowShows) {
  TempFolder dir;
  const std::string audio = SilentFrames(2);
  const std::string file = Id3v2TextTag(3, {{"TIT2", 0, "J\xF3ga"}, {"TPE1", 0, "Bj\xF6rk"}}) +
                           audio + testing::MakeTrailer({.title = "Joga", .artist = kKinoIn1251});
  TrackList& tracks = main.Tracks();
  const int kRows = static_cast<int>(kReadAheadMinItems) + 2;
  for (int i = 0; i < kRows; ++i)
    tracks.AppendTrack(dir.Write("b" + std::to_string(i) + ".mp3", file), "loaded", "loaded");
  Pick(2);  // the tag code page "1251 Cyrillic", for the ID3v1 tags
  ASSERT_EQ(TagCodePage(), 1251u);
  ClickTab(main, MainForm::kPageControl, static_cast<int>(MainPage::kFileInfo));
  const ui::Edit& v1_artist = Get<ui::Edit>(FileInfoPage::kId3v1ArtistBox);
  const ui::Edit& v2_artist = Get<ui::Edit>(FileInfoPage::kId3v2ArtistBox);
  const ui::Edit& v2_title = Get<ui::Edit>(FileInfoPage::kId3v2TitleBox);
  const std::string kino = TextFromCodePage(kKinoIn1251, 1251);
  struct Step {
    int entry;  // of the Latin-1 list
    std::u16string artist, title;
    const char* stored;
  } steps[] = {
      {0, u"Bj\u00F6rk", u"J\u00F3ga", "0"},
      {2, u"Bj\u0446rk", u"J\u0443ga", "1251"},  // "1251 Cyrillic"
      {4, u"Bj\u03C6rk", u"J\u03C3ga", "1253"},  // "1253 Greek"
      {0, u"Bj\u00F6rk", u"J\u00F3ga", "0"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.stored);
    PickIn(latin1_box(), step.entry);
    const std::string artist = TextFromUtf16(step.artist), title = TextFromUtf16(step.title);
    EXPECT_EQ(Id3v2Latin1CodePage(),
              step.entry == 0 ? kLatin1CodePage : Id3v2Latin1Entries()[step.entry].code_page);
    tracks.SetCurrentRow(2);
    tracks.SetCurrentRow(1);
    EXPECT_EQ(v2_artist.Text(), artist);
    EXPECT_EQ(v2_title.Text(), title);
    EXPECT_EQ(v1_artist.Text(), kino);
    main.RunCommand(MainCommand::kUpdateList);
    ASSERT_EQ(tracks.FileCount(), kRows);
    for (int r = 1; r <= kRows; ++r) {
      EXPECT_EQ(tracks.Cell(kArtistColumn, r), artist) << r;
      EXPECT_EQ(tracks.Cell(kTitleColumn, r), title) << r;
    }
    EXPECT_EQ(Saved("Id3v2Latin1CodePage"), step.stored);
    EXPECT_EQ(Saved("TagCodePage"), "1251");
  }
  EXPECT_EQ(dialogs.Messages(), std::vector<ui::MessageBoxArgs>{});
}

// In the free room right of the Winamp path, on the line of "Minimize
// program on tag write", inside the group, its caption whole.
TEST_F(OptionsPageTest, KeepFileDatesSitsRightOfTheWinampPath) {
  const ui::CheckBox& keep = Box(OptionsPage::kKeepFileDatesCheck);
  const ui::Window& minimize_on_write = Get(OptionsPage::kMinimizeOnWriteCheck);
  const ui::Window& find_winamp = Get(OptionsPage::kFindWinampButton);
  EXPECT_EQ(keep.Text(), "Keep file dates when writing tags");
  EXPECT_EQ(keep.Top(), minimize_on_write.Top());
  EXPECT_GT(keep.Left(), find_winamp.Left() + find_winamp.Width());
  EXPECT_GT(keep.Left(), minimize_on_write.Left() + minimize_on_write.Width());
  EXPECT_LE(keep.Left() + keep.Width(), Get(OptionsPage::kOptionsGroup).Width() - 8);
  EXPECT_LE(keep.Top() + keep.Height(), box().Top());
  SIZE ideal{};
  SendMessageA(keep.Handle(), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal));
  EXPECT_LE(ideal.cx, keep.Width());
  EXPECT_FALSE(keep.Checked());  // off at a first start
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
  Box(OptionsPage::kUpdateAfterWriteCheck).SetChecked(false);
  Box(TagWriterPage::kAllowTagChangesCheck).SetChecked(true);
  for (const bool keep : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.what << (keep ? ", kept" : ", not kept"));
      Box(OptionsPage::kKeepFileDatesCheck).SetChecked(keep);
      ASSERT_EQ(KeepFileDates(), keep);
      TempFolder dir;
      main.Tracks().ClearTrackList();
      std::vector<std::string> paths;
      for (size_t i = 0; i < c.files.size(); ++i) {
        paths.push_back(dir.Write(std::to_string(i) + ".mp3", c.files[i]));
        SetModifiedTime(paths.back(), kNewYear2001);
        main.Tracks().AppendTrack(paths.back());
      }
      Box(TagWriterPage::kId3v1Check).SetChecked(c.write);
      Box(TagWriterPage::kWriteId3v2Check).SetChecked(c.write && c.id3v2);
      Box(TagWriterPage::kRemoveId3v2Check).SetChecked(!c.write && c.id3v2);
      if (c.write) {
        Box(TagWriterPage::kArtistCheck).SetChecked(true);
        Get<ui::Edit>(TagWriterPage::kArtistBox).SetText("Someone");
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
