#include <gtest/gtest.h>
#include <windows.h>

#include "fileops/ui/file_renamer.h"
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/app_title.h"
#include "platform/file_system.h"
#include "platform/forwarding_file_system.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/text_column.h"
#include "platform/ui/virtual_grid.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/form_controls.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/tab_walk.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

using testing::CurrentFolder;
using testing::MakeTrailer;
using testing::SilentFrames;
using testing::TempFolder;

// Whether the hourglass showed at every look-up and every renaming.
class WatchingFileSystem : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  bool FileExists(const std::string& path) override {
    Look();
    if (on_exists) on_exists();
    return inner_.FileExists(path);
  }
  FileOpResult Move(const std::string& from, const std::string& to) override {
    Look();
    ++moves;
    return inner_.Move(from, to);
  }
  int calls = 0, without_hourglass = 0, moves = 0;
  std::function<void()> on_exists;

 private:
  void Look() {
    ++calls;
    if (!ui::Application::Waiting()) ++without_hourglass;
  }
};

// The scripted message boxes, also noting whether the hourglass was gone.
class RecordingDialogs : public ui::ScriptedDialogs {
 public:
  ui::MessageResult ShowMessage(const ui::MessageBoxArgs& args) override {
    waiting_at_message.push_back(ui::Application::Waiting());
    return ScriptedDialogs::ShowMessage(args);
  }
  std::vector<bool> waiting_at_message;
};

// FNV-1a over a file's bytes.
uint64_t HashOf(const std::string& path) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : TempFolder::Read(path)) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

class RenamerFormTest : public ::testing::Test {
 protected:
  // Hidden, both: a form that was shown costs Wine seconds to take down.
  RenamerFormTest() {
    ui::FormOptions options;
    options.caption = "main";
    options.client_width = 620;
    options.client_height = 460;
    options.centred = false;
    options.left = 40;
    options.top = 30;
    main.Create(options);
    tracks.WriteHeader();
    renamer.Create(tracks, main);
  }

  // A file in the temp folder, listed with the table's artist and title.
  std::string Add(const std::string& name, const std::string& artist, const std::string& title,
                  const std::string& trailer = "") {
    const std::string path = folder.Write(name, SilentFrames(2) + trailer);
    tracks.AppendTrack(path, artist, title);
    return path;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int row = 1; row < NewNames().RowCount(); ++row) names.push_back(NewNames().Cell(row));
    return names;
  }
  // The renamer's controls, found by their IDs.
  template <class T>
  T& Control(int id) const {
    return ControlIn<T>(renamer, id);
  }
  ui::CheckBox& Check(int id) const { return Control<ui::CheckBox>(id); }
  ui::Edit& FirstNumberBox() const { return Control<ui::Edit>(FileRenamerForm::kFirstNumberBox); }
  ui::ProgressBar& Bar() const { return Control<ui::ProgressBar>(FileRenamerForm::kProgressBar); }
  ui::VirtualGrid& Grid() const { return Control<ui::VirtualGrid>(FileRenamerForm::kNewNamesGrid); }
  // The grid's texts: row 0 "New filenames", then a new name a row.
  ui::TextColumn& NewNames() const { return dynamic_cast<ui::TextColumn&>(Grid().Model()); }
  // The user's click on the button or box.
  void Click(int id) const { ClickControl(renamer, id); }
  // Sets a box with no rule running.
  static void SetQuietly(ui::CheckBox& box, bool checked) {
    auto rule = std::move(box.OnClick);
    box.OnClick = nullptr;
    box.SetChecked(checked);
    box.OnClick = std::move(rule);
  }
  void Counted() { SetQuietly(Check(FileRenamerForm::kTrackNumberFromNameCheck), false); }

  TempFolder folder;
  RecordingDialogs dialogs;
  ui::ScopedDialogs dialogs_scope{dialogs};
  ui::Form main;  // the owner outlives the renamer
  TrackList tracks;
  FileRenamerForm renamer;
};

TEST_F(RenamerFormTest, BuiltAsDesignedHiddenOwnedAndCentredOnTheMainWindow) {
  EXPECT_EQ(renamer.Caption(), "Rename Files");
  EXPECT_FALSE(renamer.Visible());
  EXPECT_EQ(renamer.ClientWidth(), FileRenamerForm::kClientWidth);
  EXPECT_EQ(renamer.ClientHeight(), FileRenamerForm::kClientHeight);
  const LONG style = GetWindowLongA(renamer.Handle(), GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_EQ(GetWindow(renamer.Handle(), GW_OWNER), main.Handle());
  EXPECT_TRUE(renamer.key_preview);
  const RECT outer = main.Bounds(), self = renamer.Bounds();
  EXPECT_NEAR((self.left + self.right) / 2, (outer.left + outer.right) / 2, 1);
  EXPECT_NEAR((self.top + self.bottom) / 2, (outer.top + outer.bottom) / 2, 1);

  EXPECT_EQ(NewNames().Cell(0), "New filenames");
  EXPECT_EQ(NewNames().RowCount(), 2);
  EXPECT_EQ(NewNames().ColumnWidth(), renamer.Width() - 14);
  const ui::GroupBox& options = Control<ui::GroupBox>(FileRenamerForm::kOptionsGroup);
  EXPECT_EQ(options.Text(), "File name options");
  EXPECT_EQ(Control<ui::SpeedButton>(FileRenamerForm::kGenerateButton).Text(), "Generate!");
  EXPECT_EQ(Control<ui::Label>(FileRenamerForm::kFirstNumberLabel).Caption(), "First number:");
  EXPECT_FALSE(FirstNumberBox().Enabled());
  EXPECT_EQ(FirstNumberBox().MaxLength(), 3);
  EXPECT_EQ(FirstNumberBox().Text(), "");
  struct Box {
    int id;
    const char* text;
    bool checked;
  } boxes[] = {
      {FileRenamerForm::kTrackNumberCheck, "Track number", true},
      {FileRenamerForm::kTrackNumberFromNameCheck, "Get track number from current filename", true},
      {FileRenamerForm::kTagsFromTableCheck, "Take tags from table", true},
      {FileRenamerForm::kSpacesToUnderscoresCheck, "Convert space to underscores", false},
      {FileRenamerForm::kArtistCheck, "Artist", false},
      {FileRenamerForm::kTitleCheck, "Title", true},
      {FileRenamerForm::kAppendToNameCheck, "Append new name to current", false},
      {FileRenamerForm::kShowPathCheck, "Show path", false},
  };
  for (const Box& b : boxes) {
    const ui::CheckBox& box = Check(b.id);
    EXPECT_EQ(box.Text(), b.text);
    EXPECT_EQ(box.Checked(), b.checked) << b.text;
    EXPECT_TRUE(box.Enabled()) << b.text;
  }
  const ui::ProgressBar& bar = Bar();
  EXPECT_EQ(bar.Min(), 0);
  EXPECT_EQ(bar.Max(), 100);
  EXPECT_EQ(bar.Step(), 1);
  EXPECT_TRUE(GetWindowLongA(bar.Handle(), GWL_STYLE) & PBS_SMOOTH);
  EXPECT_EQ(bar.Left(), 0);
  EXPECT_EQ(bar.Top(), options.Top() + options.Height());
  EXPECT_EQ(Control<ui::SpeedButton>(FileRenamerForm::kRenameButton).Text(), "Rename!");
  EXPECT_EQ(Control<ui::SpeedButton>(FileRenamerForm::kCancelButton).Text(), "Cancel");
  // Top to bottom: the grid, the options, the bar, the buttons' panel.
  const ui::Panel& buttons = Control<ui::Panel>(FileRenamerForm::kButtonPanel);
  EXPECT_LE(Grid().Top() + Grid().Height(), options.Top());
  EXPECT_LE(bar.Top() + bar.Height(), buttons.Top());
  EXPECT_LE(buttons.Top() + buttons.Height(), renamer.ClientHeight());
}

TEST_F(RenamerFormTest, GenerateNamesEveryListedFileByTheOptionsAtStart) {
  Add("03 Word.mp3", "Artist", "Word");
  Add("Song 5.mp3", "Artist", "Say \"Hi\"");
  Add("No digits.mp3", " ", "Plain");
  WatchingFileSystem watching(Files());
  ScopedFileSystem scope(watching);
  // Where the bar stands as each file is looked up: one step a file, from
  // the start at every run.
  std::vector<int> positions;
  watching.on_exists = [&] { positions.push_back(Bar().Position()); };
  Click(FileRenamerForm::kGenerateButton);
  Click(FileRenamerForm::kGenerateButton);
  EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 1, 2, 3}));
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"03 - Word.mp3", "05 - Say `Hi`.mp3", " - Plain.mp3", ""}));
  EXPECT_EQ(NewNames().RowCount(), 5);  // N + 2
  EXPECT_EQ(Bar().Min(), 1);
  EXPECT_EQ(Bar().Max(), 4);
  EXPECT_EQ(Bar().Position(), 4);
  EXPECT_EQ(watching.calls, 6);
  EXPECT_EQ(watching.without_hourglass, 0);
  EXPECT_FALSE(ui::Application::Waiting());
  EXPECT_EQ(renamer.NamedPaths().size(), 3u);

  tracks.ClearTrackList();
  Click(FileRenamerForm::kGenerateButton);
  EXPECT_EQ(Names(), std::vector<std::string>{""});
  EXPECT_EQ(NewNames().RowCount(), 2);
}

// Each box's rule from a given state: which controls it enables and the
// names that result ("stale" when they are not made anew).
TEST_F(RenamerFormTest, OptionRulesSetTheEnablingAndGenerateAnew) {
  Add("07 Seven.mp3", "Art", "Seven");
  Add("My Music\\Eight.mp3", "Art", "Eight");
  struct Case {
    const char* what;
    std::function<void()> before;  // boxes set with no rule running
    int box;
    bool from_name_enabled, first_number_enabled;
    std::vector<std::string> names;
  } cases[] = {
      {"numbers off: both number controls disabled",
       [] {},
       FileRenamerForm::kTrackNumberCheck,
       false,
       false,
       {"Seven.mp3", "Eight.mp3", ""}},
      {"numbers on again: both enabled",
       [this] { SetQuietly(Check(FileRenamerForm::kTrackNumberCheck), false); },
       FileRenamerForm::kTrackNumberCheck,
       true,
       true,
       {"07 - Seven.mp3", " - Eight.mp3", ""}},
      {"counting: the first number can be typed",
       [] {},
       FileRenamerForm::kTrackNumberFromNameCheck,
       true,
       true,
       {"001 - Seven.mp3", "002 - Eight.mp3", ""}},
      {"numbers from the name: the first number cannot",
       [this] { SetQuietly(Check(FileRenamerForm::kTrackNumberFromNameCheck), false); },
       FileRenamerForm::kTrackNumberFromNameCheck,
       true,
       false,
       {"07 - Seven.mp3", " - Eight.mp3", ""}},
      {"artist",
       [] {},
       FileRenamerForm::kArtistCheck,
       true,
       false,
       {"07 - Art - Seven.mp3", " - Art - Eight.mp3", ""}},
      {"title off", [] {}, FileRenamerForm::kTitleCheck, true, false, {"07.mp3", ".mp3", ""}},
      {"appended to the current name",
       [] {},
       FileRenamerForm::kAppendToNameCheck,
       true,
       false,
       {"07 Seven - 07 - Seven.mp3", "Eight -  - Eight.mp3", ""}},
      {"underscores",
       [] {},
       FileRenamerForm::kSpacesToUnderscoresCheck,
       true,
       false,
       {"07_-_Seven.mp3", "_-_Eight.mp3", ""}},
      {"the path, its blanks made underscores too",
       [this] { SetQuietly(Check(FileRenamerForm::kSpacesToUnderscoresCheck), true); },
       FileRenamerForm::kShowPathCheck,
       true,
       false,
       {"", "", ""}},
      {"tags from the files: no rule, the names stay",
       [] {},
       FileRenamerForm::kTagsFromTableCheck,
       true,
       false,
       {"stale", "", ""}},
  };
  // The path case's names hold the temp folder's path.
  auto underscored = [](std::string text) {
    for (char& c : text)
      if (c == ' ') c = '_';
    return text;
  };
  cases[8].names = {underscored(folder / "07 - Seven.mp3"),
                    underscored(folder / "My Music\\ - Eight.mp3"), ""};

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int box : {FileRenamerForm::kTrackNumberCheck, FileRenamerForm::kTrackNumberFromNameCheck,
                    FileRenamerForm::kTagsFromTableCheck, FileRenamerForm::kTitleCheck})
      SetQuietly(Check(box), true);
    for (int box : {FileRenamerForm::kSpacesToUnderscoresCheck, FileRenamerForm::kArtistCheck,
                    FileRenamerForm::kAppendToNameCheck, FileRenamerForm::kShowPathCheck})
      SetQuietly(Check(box), false);
    Check(FileRenamerForm::kTrackNumberFromNameCheck).SetEnabled(true);
    FirstNumberBox().SetEnabled(false);
    c.before();
    NewNames().EmptyRows(4);
    NewNames().SetCell(1, "stale");

    Click(c.box);
    EXPECT_EQ(Check(FileRenamerForm::kTrackNumberFromNameCheck).Enabled(), c.from_name_enabled);
    EXPECT_EQ(FirstNumberBox().Enabled(), c.first_number_enabled);
    EXPECT_EQ(Names(), c.names);
  }
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(RenamerFormTest, FirstNumberCountsFromItsValueAndLosesTypedLettersAtOnce) {
  Add("a.mp3", "", "A");
  Add("b.mp3", "", "B");
  Add("c.mp3", "", "C");
  Click(FileRenamerForm::kTrackNumberFromNameCheck);  // counting; the first number enabled
  ASSERT_TRUE(FirstNumberBox().Enabled());
  EXPECT_EQ(Names(), (std::vector<std::string>{"001 - A.mp3", "002 - B.mp3", "003 - C.mp3", ""}));

  FirstNumberBox().SetText("1");  // its change generates
  EXPECT_EQ(Names(), (std::vector<std::string>{"002 - A.mp3", "003 - B.mp3", "004 - C.mp3", ""}));
  FirstNumberBox().SetText("999");
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"1000 - A.mp3", "1001 - B.mp3", "1002 - C.mp3", ""}));

  // A letter typed behind the "1": gone at once, the names as for "1".
  FirstNumberBox().SetText("1");
  FirstNumberBox().Focus();
  SendMessageA(FirstNumberBox().Handle(), EM_SETSEL, 1, 1);
  SendMessageA(FirstNumberBox().Handle(), WM_CHAR, 'x', 1);
  EXPECT_EQ(FirstNumberBox().Text(), "1");
  EXPECT_EQ(NewNames().RowCount(), 5);
  EXPECT_EQ(Names(), (std::vector<std::string>{"002 - A.mp3", "003 - B.mp3", "004 - C.mp3", ""}));
  // A text of letters only counts as empty.
  FirstNumberBox().SetText("ab");
  EXPECT_EQ(FirstNumberBox().Text(), "");
  EXPECT_EQ(Names(), (std::vector<std::string>{"001 - A.mp3", "002 - B.mp3", "003 - C.mp3", ""}));
}

TEST_F(RenamerFormTest, AMissingFileLeavesItsRowEmptyAndTheLaterRowsInPlace) {
  Add("01 One.mp3", "", "One");
  const std::string gone = Add("02 Two.mp3", "", "Two");
  Add("03 Three.mp3", "", "Three");
  DeleteFileA(gone.c_str());
  Click(FileRenamerForm::kGenerateButton);
  EXPECT_EQ(Names(), (std::vector<std::string>{"01 - One.mp3", "", "03 - Three.mp3", ""}));
  EXPECT_EQ(Bar().Position(), Bar().Max());
}

TEST_F(RenamerFormTest, AFailingTagReadStopsWithTheStandardErrorAndKeepsTheNamesSoFar) {
  Add("01 a.mp3", "table", "table", MakeTrailer({"From tag", "Tagged"}));
  Add("02 b.mp3", "", "", MakeTrailer({"Second"}));
  Add("03 c.mp3", "", "", MakeTrailer({"Third"}));
  SetQuietly(Check(FileRenamerForm::kTagsFromTableCheck), false);
  SetQuietly(Check(FileRenamerForm::kArtistCheck), true);
  FaultyFileSystem faulty(Files());
  faulty.Inject({FaultOp::kRead, /*skip=*/1});  // the second file's trailer
  ScopedFileSystem scope(faulty);
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  Click(FileRenamerForm::kGenerateButton);
  EXPECT_TRUE(faulty.AllFired());
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(
      dialogs.Messages()[0],
      (ui::MessageBoxArgs{"The request could not be performed because of an I/O device error.",
                          AppTitle, ui::MessageIcon::Error, ui::MessageButtons::Ok}));
  EXPECT_EQ(dialogs.waiting_at_message, std::vector<bool>{false});  // the pointer back first
  EXPECT_EQ(Names(), (std::vector<std::string>{"01 - Tagged - From tag.mp3", "", "", ""}));
  EXPECT_FALSE(ui::Application::Waiting());

  // Through "First number" the run is set off twice, one inside the other:
  // still one message.
  Click(FileRenamerForm::kTrackNumberFromNameCheck);
  faulty.Inject({FaultOp::kRead, /*skip=*/1});
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  FirstNumberBox().SetText("5z");
  EXPECT_EQ(FirstNumberBox().Text(), "5");
  EXPECT_EQ(dialogs.Messages().size(), 2u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"006 - Tagged - From tag.mp3", "", "", ""}));
}

TEST_F(RenamerFormTest, RenameNeverOverwritesAndReportsEachFailureInOneMessage) {
  const std::string a = Add("01 a.mp3", "", "Alpha");
  const std::string b = Add("02 b.mp3", "", "Beta");
  const std::string c = Add("03 c.mp3", "", "Gamma");
  const std::string d = Add("04 d.mp3", "", "Delta");
  // Something already bears the name that b is to get.
  const std::string taken = folder.Write("02 - Beta.mp3", "not an mp3");
  Click(FileRenamerForm::kGenerateButton);
  ASSERT_EQ(Names(), (std::vector<std::string>{"01 - Alpha.mp3", "02 - Beta.mp3", "03 - Gamma.mp3",
                                               "04 - Delta.mp3", ""}));
  // The user edits two names: a forbidden character, and a blank name.
  NewNames().SetCell(3, "03 - Gam?ma.mp3");
  NewNames().SetCell(4, "  ");
  const uint64_t b_hash = HashOf(b), taken_hash = HashOf(taken), c_hash = HashOf(c);
  const std::string a_bytes = TempFolder::Read(a);

  WatchingFileSystem watching(Files());
  ScopedFileSystem scope(watching);
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  Click(FileRenamerForm::kRenameButton);

  const std::string renamed = folder / "01 - Alpha.mp3";
  EXPECT_EQ(TempFolder::Read(renamed), a_bytes);
  EXPECT_EQ(GetFileAttributesA(a.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(HashOf(b), b_hash);
  EXPECT_EQ(HashOf(taken), taken_hash);
  EXPECT_EQ(HashOf(c), c_hash);
  EXPECT_EQ(TempFolder::Read(d), SilentFrames(2));
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0],
            (ui::MessageBoxArgs{"Can not rename file(s):\r" + b + " -> " + taken +
                                    ": a file with this name already exists\r" + c + " -> " +
                                    folder.Path() + "\\03 - Gam?ma.mp3" +
                                    ": the name holds a character that file names cannot hold",
                                "Error", ui::MessageIcon::Error, ui::MessageButtons::Ok}));
  EXPECT_EQ(dialogs.waiting_at_message, std::vector<bool>{false});
  // a's rename, and b's, which the file system refuses: it never renames
  // over what exists (the hashes above). c's name is refused before.
  EXPECT_EQ(watching.moves, 2);
  EXPECT_EQ(watching.without_hourglass, 0);
  // The list follows the renamed file; the grid keeps its texts.
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), renamed);
  EXPECT_EQ(tracks.Cell(kTitleColumn, 1), "Alpha");
  EXPECT_EQ(tracks.Cell(kNumColumn, 1), "1");
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 2), b);
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 3), c);
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 4), d);
  EXPECT_EQ(Names(), (std::vector<std::string>{"01 - Alpha.mp3", "02 - Beta.mp3", "03 - Gam?ma.mp3",
                                               "  ", ""}));
  // Three named rows: the bar's range and its end.
  EXPECT_EQ(Bar().Min(), 0);
  EXPECT_EQ(Bar().Max(), 3);
  EXPECT_EQ(Bar().Position(), 3);
}

TEST_F(RenamerFormTest, RenameTakesFullPathsAndOtherSpellingsAndSaysNothingWhenAllWent) {
  Add("a.mp3", "", "");
  const std::string b = Add("b.mp3", "", "");
  const std::string c = Add("c.mp3", "", "");
  CreateDirectoryA((folder / "sub").c_str(), nullptr);
  Click(FileRenamerForm::kGenerateButton);
  NewNames().SetCell(1, folder / "sub" + "\\moved.mp3");
  NewNames().SetCell(2, "B.MP3");  // another spelling: the same file
  NewNames().SetCell(3, "c.mp3");  // its own name
  Click(FileRenamerForm::kRenameButton);
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(TempFolder::Read(folder / "sub\\moved.mp3"), SilentFrames(2));
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA(b.c_str(), &found);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  FindClose(find);
  EXPECT_STREQ(found.cFileName, "B.MP3");
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), folder / "sub\\moved.mp3");
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 2), folder / "B.MP3");
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 3), c);
  EXPECT_EQ(renamer.NamedPaths(),
            (std::vector<std::string>{folder / "sub\\moved.mp3", folder / "B.MP3", c}));
}

// Rows kept relative, as a playlist's entries are, name their files from
// the current folder: a new name keeps each file in the folder it is opened
// from, never the drive's root.
TEST_F(RenamerFormTest, RenameKeepsARelativeRowsFileInTheFolderItIsOpenedFrom) {
  folder.Write("01 a.mp3", "first");
  folder.Write("sub\\02 b.mp3", "second");
  const std::vector<std::string> names{"01 - Alpha.mp3", "02 - Beta.mp3", "02 - Beta again.mp3"};
  std::vector<std::string> in_root;
  {
    CurrentFolder current(folder.Path());
    tracks.AppendTrack("01 a.mp3", "", "Alpha");
    tracks.AppendTrack("sub\\02 b.mp3", "", "Beta");
    Click(FileRenamerForm::kGenerateButton);
    EXPECT_EQ(Names(), (std::vector<std::string>{names[0], names[1], ""}));
    Click(FileRenamerForm::kRenameButton);
    // "Show path" gives the row's own relative folder: the same folder.
    Click(FileRenamerForm::kShowPathCheck);
    EXPECT_EQ(Names(), (std::vector<std::string>{names[0], "sub\\" + names[1], ""}));
    NewNames().SetCell(2, "sub\\" + names[2]);
    Click(FileRenamerForm::kRenameButton);
    // Whatever went into the root goes away again.
    for (const std::string& name : names)
      if (DeleteFileA(("\\" + name).c_str())) in_root.push_back(name);
  }
  EXPECT_TRUE(in_root.empty()) << in_root.front();
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(TempFolder::Read(folder / names[0]), "first");
  EXPECT_EQ(TempFolder::Read(folder / ("sub\\" + names[2])), "second");
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), names[0]);
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 2), "sub\\" + names[2]);
}

TEST_F(RenamerFormTest, RenameWorksOnThePathsTheNamesWereMadeFor) {
  const std::string a = Add("01 a.mp3", "", "Alpha");
  const std::string b = Add("02 b.mp3", "", "Beta");
  Click(FileRenamerForm::kGenerateButton);
  // The list changes after the names were made: a goes, another file comes.
  tracks.RemoveRows(1, 1);
  const std::string c = Add("03 c.mp3", "", "Gamma");
  tracks.AppendTrack(a, "", "again");  // a listed anew, further down
  ASSERT_EQ(tracks.Cell(kFilenameColumn, 1), b);
  Click(FileRenamerForm::kRenameButton);
  EXPECT_TRUE(dialogs.Messages().empty());
  // Row 1's name went to a, row 2's to b; c, now second in the list, kept
  // its name.
  EXPECT_EQ(TempFolder::Read(folder / "01 - Alpha.mp3"), SilentFrames(2));
  EXPECT_EQ(TempFolder::Read(folder / "02 - Beta.mp3"), SilentFrames(2));
  EXPECT_EQ(TempFolder::Read(c), SilentFrames(2));
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), folder / "02 - Beta.mp3");
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 2), c);
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 3), folder / "01 - Alpha.mp3");
  EXPECT_EQ(tracks.Cell(kTitleColumn, 3), "again");
}

TEST_F(RenamerFormTest, OpeningGeneratesAndClosingEmptiesTheGridAndOnlyHides) {
  Add("07 Song.mp3", "", "Song");
  Click(FileRenamerForm::kTitleCheck);
  SetWindowPos(main.Handle(), nullptr, 200, 120, 0, 0, SWP_NOZORDER | SWP_NOSIZE);

  renamer.OnRenameListedFilesClick();
  EXPECT_TRUE(renamer.Visible());
  const RECT outer = main.Bounds(), self = renamer.Bounds();
  EXPECT_NEAR((self.left + self.right) / 2, (outer.left + outer.right) / 2, 1);
  EXPECT_NEAR((self.top + self.bottom) / 2, (outer.top + outer.bottom) / 2, 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"07.mp3", ""}));
  EXPECT_EQ(NewNames().ColumnWidth(), renamer.Width() - 14);

  // Esc in a name being edited ends that edit only: the window and the
  // grid's names stay.
  const HWND editor = Grid().EditCell(1);
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(Grid().Editing());
  SetWindowTextA(editor, "typed, then cancelled.mp3");
  ui::Application::DeliverKey(editor, VK_ESCAPE, {});
  EXPECT_TRUE(renamer.Visible());
  EXPECT_FALSE(Grid().Editing());
  EXPECT_EQ(Names(), (std::vector<std::string>{"07.mp3", ""}));

  // Esc reaches the form before the focused grid. One hiding of the shown
  // window (about 2 s under Wine); the border's close tried on the hidden
  // one.
  Grid().Focus();
  ui::Application::DeliverKey(Grid().Handle(), VK_ESCAPE, {});
  EXPECT_FALSE(renamer.Visible());
  EXPECT_EQ(NewNames().RowCount(), 2);
  EXPECT_EQ(NewNames().Cell(1), "");
  EXPECT_EQ(NewNames().Cell(0), "New filenames");
  EXPECT_TRUE(renamer.NamedPaths().empty());

  Click(FileRenamerForm::kGenerateButton);
  ASSERT_EQ(NewNames().RowCount(), 3);
  Click(FileRenamerForm::kCancelButton);  // "Cancel"
  EXPECT_EQ(NewNames().RowCount(), 2);
  Click(FileRenamerForm::kGenerateButton);
  renamer.Close();  // by the border: emptied and hidden, never destroyed
  EXPECT_EQ(NewNames().RowCount(), 2);
  EXPECT_NE(renamer.Handle(), nullptr);
  // The options stay as they were left.
  EXPECT_FALSE(Check(FileRenamerForm::kTitleCheck).Checked());
  EXPECT_TRUE(dialogs.Messages().empty());
}

// Tab and Shift+Tab walk the renamer's controls in reading order.
TEST_F(RenamerFormTest, TabWalksTheControlsInReadingOrder) {
  renamer.OnRenameListedFilesClick();
  SetForegroundWindow(renamer.Handle());
  using F = FileRenamerForm;
  // The first-number box waits for counting; the options' two columns are
  // read row by row.
  const std::vector<int> forward{F::kGenerateButton,    F::kTrackNumberCheck,
                                 F::kArtistCheck,       F::kTrackNumberFromNameCheck,
                                 F::kTitleCheck,        F::kTagsFromTableCheck,
                                 F::kAppendToNameCheck, F::kSpacesToUnderscoresCheck,
                                 F::kShowPathCheck,     F::kRenameButton,
                                 F::kCancelButton,      F::kNewNamesGrid};
  EXPECT_EQ(Join(TabCycle(Grid().Handle())), Join(forward));
  EXPECT_EQ(Join(TabCycle(Grid().Handle(), true)), Join(Backward(forward)));
  renamer.Close();
}

}  // namespace
}  // namespace tarvolin
