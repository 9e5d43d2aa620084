// Files whose names and tags go beyond ASCII, through the real main window
// from "Add directory" to deletion, every step checked on disk with the wide
// file functions, which see the names as the file system holds them.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/main_form.h"
#include "fileops/ui/file_renamer.h"
#include "fileops/ui/rename_dialog.h"
#include "platform/text_codec.h"
#include "platform/ui/application.h"
#include "platform/ui/virtual_grid.h"
#include "platform/win32_registry.h"
#include "tests/support/file_list_wait.h"
#include "tests/support/form_controls.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

using testing::Id3v2TextTag;
using testing::MakeTrailer;
using testing::SilentFrames;
using testing::TempFolder;
using Names = std::vector<std::u16string>;

const char kKey[] = "SOFTWARE\\Tarvolin\\UnicodeNamesTest";

std::string Text(const std::u16string& text) { return TextFromUtf16(text); }

// UTF-16 little-endian with its byte-order mark, as ID3v2 encoding 1 has it.
std::string Utf16WithBom(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// The names in a folder as the file system holds them, sorted.
Names NamesOnDisk(const std::string& folder) {
  Names names;
  WIN32_FIND_DATAW data;
  const std::u16string pattern = TextToUtf16(folder) + u"\\*";
  HANDLE find = FindFirstFileW(reinterpret_cast<const wchar_t*>(pattern.c_str()), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    std::u16string name(reinterpret_cast<const char16_t*>(data.cFileName));
    if (name != u"." && name != u"..") names.push_back(name);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  std::sort(names.begin(), names.end());
  return names;
}

Names Sorted(Names names) {
  std::sort(names.begin(), names.end());
  return names;
}

// The three names, and their tags: an ID3v2.4 tag with a UTF-8 artist and
// a UTF-16 title, an ID3v2.3 tag in UTF-16 outside every Windows code page
// but one, and an ID3v1 artist written by a Cyrillic system (Windows-1251).
const std::u16string kKino =
    u"\u041A\u0438\u043D\u043E - \u0413\u0440\u0443\u043F\u043F\u0430 "
    u"\u043A\u0440\u043E\u0432\u0438.mp3";
const std::u16string kJapanese = u"\u65E5\u672C\u8A9E.mp3";
const std::u16string kBjork = u"Bj\u00F6rk - J\u00F3ga.mp3";
const std::u16string kKinoArtist = u"\u041A\u0438\u043D\u043E";
const std::u16string kKinoTitle =
    u"\u0413\u0440\u0443\u043F\u043F\u0430 \u043A\u0440\u043E\u0432\u0438";
const std::u16string kJapaneseArtist = u"\u4E45\u77F3\u8B72";
const std::u16string kJapaneseTitle = u"\u65E5\u672C\u8A9E\u306E\u6B4C";
const std::u16string kBjorkArtist = u"\u0411\u044C\u043E\u0440\u043A";  // "Бьорк"
const char kBjorkArtist1251[] = "\xC1\xFC\xEE\xF0\xEA";

class UnicodeNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
    DeleteRegistryTree(kKey);
    music = dir.Path() + "\\" + Text(u"\u041C\u0443\u0437\u044B\u043A\u0430");  // "Музыка"
    copies = dir.Path() + "\\" + Text(u"\u041A\u043E\u043F\u0438\u0438");       // "Копии"
    const std::string audio = SilentFrames(4);
    dir.Write(Text(u"\u041C\u0443\u0437\u044B\u043A\u0430\\" + kKino),
              Id3v2TextTag(4, {{"TPE1", '\3', Text(kKinoArtist)},
                               {"TIT2", '\1', Utf16WithBom(kKinoTitle)}}) +
                  audio);
    dir.Write(Text(u"\u041C\u0443\u0437\u044B\u043A\u0430\\" + kJapanese),
              Id3v2TextTag(3, {{"TPE1", '\1', Utf16WithBom(kJapaneseArtist)},
                               {"TIT2", '\1', Utf16WithBom(kJapaneseTitle)}}) +
                  audio);
    dir.Write(Text(u"\u041C\u0443\u0437\u044B\u043A\u0430\\" + kBjork),
              audio + MakeTrailer({.title = "Joga", .artist = kBjorkArtist1251}));
    CreateDirectoryW(ToWide(copies).c_str(), nullptr);
    main.Create(kKey);
    renamer.Create(main.Tracks(), main);
    main.SetFileRenamer(&renamer);
    rename.Create(main.Tracks(), main);
    main.SetRenameDialog(&rename);
  }
  void TearDown() override {
    SetTagCodePage(tag_code_page_);
    DeleteRegistryTree(kKey);
  }

  std::string InMusic(const std::u16string& name) const { return music + "\\" + Text(name); }

  // "Add directory" on the music folder, chosen in the Browser page's tree
  // and listed there (the page fills its list from the message loop).
  void AddMusicFolder() {
    ASSERT_TRUE(Tree().SelectPath(music));
    ASSERT_TRUE(WaitUntilFilled(ControlIn<ui::FileList>(main, BrowserPage::kFileList)));
    ClickControl(main, BrowserPage::kAddDirectoryButton);
  }

  ui::ShellTree& Tree() { return ControlIn<ui::ShellTree>(main, BrowserPage::kFolderTree); }
  HWND Grid() { return ControlWindow(main.Handle(), MainForm::kTrackGrid); }
  ui::CheckBox& Box(const ui::Window& root, int id) { return ControlIn<ui::CheckBox>(root, id); }
  ui::Edit& EditBox(int id) { return ControlIn<ui::Edit>(main, id); }
  // The renamer's grid of new names.
  ui::GridModel& NewNames() {
    return ControlIn<ui::VirtualGrid>(renamer, FileRenamerForm::kNewNamesGrid).Model();
  }

  std::vector<std::string> Column(int c) {
    std::vector<std::string> cells;
    for (int r = 1; r <= main.Tracks().FileCount(); ++r) cells.push_back(main.Tracks().Cell(c, r));
    return cells;
  }

  // What the grid's list view shows in a cell, asked in UTF-16.
  std::u16string Shown(int column, int row) {
    wchar_t text[512] = L"";
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 512;
    SendMessageW(Grid(), LVM_GETITEMTEXTW, row - 1, reinterpret_cast<LPARAM>(&item));
    return reinterpret_cast<const char16_t*>(text);
  }

  // The ID3v1 trailer of a file (empty without one).
  static std::string Trailer(const std::string& path) {
    const std::string bytes = TempFolder::Read(path);
    if (bytes.size() < 128 || bytes.compare(bytes.size() - 128, 3, "TAG") != 0) return {};
    return bytes.substr(bytes.size() - 128);
  }
  // A field of a trailer without its padding (blanks or NULs).
  static std::string Field(const std::string& trailer, size_t offset, size_t width) {
    if (trailer.empty()) return "<no tag>";
    std::string field = trailer.substr(offset, width);
    field.erase(field.find_last_not_of(std::string(" \0", 2)) + 1);
    return field;
  }

  TempFolder dir;
  std::string music, copies;
  unsigned tag_code_page_ = TagCodePage();
  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scoped{dialogs};
  MainForm main;
  FileRenamerForm renamer;
  RenameDialog rename;
};

// The names as they are, and the ID3v2 texts, through listing, loading,
// copying, renaming by hand and by the renamer, and deleting.
TEST_F(UnicodeNamesTest, AddDirectoryCopyRenameRenamerAndDeleteWorkOnTheRealNames) {
  ASSERT_EQ(NamesOnDisk(music), Sorted({kKino, kJapanese, kBjork}));
  AddMusicFolder();

  // The Browser page lists the folder by the user's locale; "Add
  // directory" loads it in the same order with the tags.
  std::vector<std::string> captions;
  const ui::FileList& list = ControlIn<ui::FileList>(main, BrowserPage::kFileList);
  for (int i = 0; i < list.Count(); ++i) captions.push_back(list.Caption(i));
  EXPECT_EQ(captions, (std::vector<std::string>{Text(kBjork), Text(kKino), Text(kJapanese)}));
  ASSERT_EQ(Column(kFilenameColumn),
            (std::vector<std::string>{InMusic(kBjork), InMusic(kKino), InMusic(kJapanese)}));
  EXPECT_EQ(main.Tracks().Cell(kArtistColumn, 2), Text(kKinoArtist));
  EXPECT_EQ(main.Tracks().Cell(kTitleColumn, 2), Text(kKinoTitle));
  EXPECT_EQ(main.Tracks().Cell(kArtistColumn, 3), Text(kJapaneseArtist));
  EXPECT_EQ(main.Tracks().Cell(kTitleColumn, 3), Text(kJapaneseTitle));
  EXPECT_EQ(ControlIn<ui::StatusBar>(main, MainForm::kStatusBar).PanelText(0), "3 files in list.");
  // The grid shows the characters themselves.
  EXPECT_EQ(Shown(kFilenameColumn, 2), TextToUtf16(InMusic(kKino)));
  EXPECT_EQ(Shown(kTitleColumn, 2), kKinoTitle);
  EXPECT_EQ(Shown(kTitleColumn, 3), kJapaneseTitle);

  // F5 copies all three into the folder chosen in the tree, under their names.
  ASSERT_TRUE(Tree().SelectPath(copies));
  main.Tracks().SetCurrentRow(1);
  main.Tracks().SetSelection(1, 3);
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  ui::Application::DeliverKey(Grid(), VK_F5, {});
  main.WaitForCopyJob();
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].text, "Copy 3 file(s) to " + copies + " ?");
  EXPECT_EQ(NamesOnDisk(copies), Sorted({kKino, kJapanese, kBjork}));
  for (const std::u16string& name : {kKino, kJapanese, kBjork})
    EXPECT_EQ(TempFolder::Read(copies + "\\" + Text(name)), TempFolder::Read(InMusic(name)))
        << Text(name);

  // F6 renames the Japanese file to another Japanese name.
  const std::u16string japanese_renamed = u"\u6B4C\u306E\u65E5\u672C.mp3";
  main.Tracks().SetSelection(3, 3);
  main.Tracks().SetCurrentRow(3);
  ui::Application::DeliverKey(Grid(), VK_F6, {});
  ASSERT_TRUE(rename.Visible());
  ui::Edit& new_name_box = ControlIn<ui::Edit>(rename, RenameDialog::kNewNameBox);
  EXPECT_EQ(new_name_box.Text(), Text(kJapanese));
  new_name_box.SetText(Text(japanese_renamed));
  ClickControl(rename, RenameDialog::kOkButton);
  EXPECT_EQ(NamesOnDisk(music), Sorted({kKino, japanese_renamed, kBjork}));
  EXPECT_EQ(main.Tracks().Cell(kFilenameColumn, 3), InMusic(japanese_renamed));

  // The renamer builds "artist - title" from the Cyrillic and Japanese
  // tags of the table, blanks made underscores, and renames the files. The
  // first row's name the user empties: that file keeps its name.
  main.RunCommand(MainCommand::kFileRenamer);
  Box(renamer, FileRenamerForm::kTrackNumberCheck).SetChecked(false);
  Box(renamer, FileRenamerForm::kArtistCheck).SetChecked(true);
  Box(renamer, FileRenamerForm::kSpacesToUnderscoresCheck).SetChecked(true);
  const std::u16string kino_renamed =
      u"\u041A\u0438\u043D\u043E_-_\u0413\u0440\u0443\u043F\u043F\u0430_"
      u"\u043A\u0440\u043E\u0432\u0438.mp3";
  const std::u16string japanese_by_tags =
      u"\u4E45\u77F3\u8B72_-_\u65E5\u672C\u8A9E\u306E\u6B4C.mp3";
  EXPECT_EQ(NewNames().Cell(0, 2), Text(kino_renamed));
  EXPECT_EQ(NewNames().Cell(0, 3), Text(japanese_by_tags));
  NewNames().SetCell(0, 1, "");
  ClickControl(renamer, FileRenamerForm::kRenameButton);
  EXPECT_EQ(NamesOnDisk(music), Sorted({kino_renamed, japanese_by_tags, kBjork}));
  EXPECT_EQ(main.Tracks().Cell(kFilenameColumn, 2), InMusic(kino_renamed));
  EXPECT_EQ(main.Tracks().Cell(kFilenameColumn, 3), InMusic(japanese_by_tags));

  // Another spelling of the same Cyrillic name is the same file: the
  // renamer renames it in place, not refusing a name that exists.
  const std::u16string kino_upper =
      u"\u041A\u0418\u041D\u041E_-_\u0413\u0420\u0423\u041F\u041F\u0410_"
      u"\u041A\u0420\u041E\u0412\u0418.mp3";
  NewNames().SetCell(0, 2, Text(kino_upper));
  NewNames().SetCell(0, 3, "");
  ClickControl(renamer, FileRenamerForm::kRenameButton);
  EXPECT_EQ(NamesOnDisk(music), Sorted({kino_upper, japanese_by_tags, kBjork}));
  EXPECT_EQ(main.Tracks().Cell(kFilenameColumn, 2), InMusic(kino_upper));
  EXPECT_EQ(dialogs.Messages().size(), 1u) << "no failure reported";
  ClickControl(renamer, FileRenamerForm::kCancelButton);
  EXPECT_FALSE(renamer.Visible());

  // F8 deletes the selected file from the disk and its row from the list.
  main.Tracks().SetCurrentRow(1);
  main.Tracks().SetSelection(1, 1);
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  ui::Application::DeliverKey(Grid(), VK_F8, {});
  EXPECT_EQ(NamesOnDisk(music), Sorted({kino_upper, japanese_by_tags}));
  EXPECT_EQ(Column(kFilenameColumn),
            (std::vector<std::string>{InMusic(kino_upper), InMusic(japanese_by_tags)}));
  EXPECT_EQ(NamesOnDisk(copies), Sorted({kKino, kJapanese, kBjork})) << "the copies stay";
}

// The ID3v1 tag of a Cyrillic system, read and written in the tag code
// page: shown right in the list and on the File Info page, and written by
// the File Info page and the tag writer as Windows-1251 bytes.
TEST_F(UnicodeNamesTest, TheId3v1TagIsShownAndWrittenInTheTagCodePage) {
  SetTagCodePage(1251);
  AddMusicFolder();
  ASSERT_EQ(main.Tracks().FileCount(), 3);
  ASSERT_EQ(main.Tracks().Cell(kFilenameColumn, 1), InMusic(kBjork));
  EXPECT_EQ(main.Tracks().Cell(kArtistColumn, 1), Text(kBjorkArtist));
  EXPECT_EQ(Shown(kArtistColumn, 1), kBjorkArtist);

  // The File Info page shows the trailer's fields and writes the edited ones.
  ClickTab(main, MainForm::kPageControl, static_cast<int>(MainPage::kFileInfo));
  main.Tracks().SetCurrentRow(2);
  main.Tracks().SetCurrentRow(1);
  EXPECT_EQ(EditBox(FileInfoPage::kPathBox).Text(), InMusic(kBjork));
  EXPECT_EQ(EditBox(FileInfoPage::kId3v1ArtistBox).Text(), Text(kBjorkArtist));
  EXPECT_EQ(EditBox(FileInfoPage::kId3v1TitleBox).Text(), "Joga");
  EditBox(FileInfoPage::kId3v1TitleBox).SetText(Text(u"\u0419\u043E\u0433\u0430"));  // "Йога"
  ui::Application::DeliverKey(ControlWindow(main.Handle(), MainForm::kPageControl), VK_RETURN, {});
  const std::string bjork_tag = Trailer(InMusic(kBjork));
  EXPECT_EQ(Field(bjork_tag, 3, 30), "\xC9\xEE\xE3\xE0");
  EXPECT_EQ(Field(bjork_tag, 33, 30), kBjorkArtist1251);

  // The tag writer writes one artist into every listed file, the Unicode
  // names included; the files without a trailer get one.
  Box(main, TagWriterPage::kAllowTagChangesCheck).SetChecked(true);
  Box(main, TagWriterPage::kId3v1Check).SetChecked(true);
  Box(main, TagWriterPage::kArtistCheck).SetChecked(true);
  EditBox(TagWriterPage::kArtistBox)
      .SetText(Text(u"\u0413\u0440\u0443\u043F\u043F\u0430 \u00AB\u0416\u00BB"));  // Группа «Ж»
  ClickTab(main, MainForm::kPageControl, static_cast<int>(MainPage::kTagWriter));
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  ClickControl(main, TagWriterPage::kSaveChangesButton);
  for (const std::u16string& name : {kBjork, kKino, kJapanese})
    EXPECT_EQ(Field(Trailer(InMusic(name)), 33, 30), "\xC3\xF0\xF3\xEF\xEF\xE0 \xAB\xC6\xBB")
        << Text(name);
  EXPECT_EQ(Field(Trailer(InMusic(kBjork)), 3, 30), "\xC9\xEE\xE3\xE0") << "the title stays";
  EXPECT_EQ(NamesOnDisk(music), Sorted({kKino, kJapanese, kBjork}));
}

}  // namespace
}  // namespace tarvolin
