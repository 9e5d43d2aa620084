// The two tag pages inside the real main window, with the options of its
// "Options" page: the Tag writer's run as the window starts it (its reload,
// its minimising) and "Read tag on click" on the File Info page.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ui/main_form.h"
#include "platform/app_title.h"
#include "platform/forwarding_file_system.h"
#include "platform/ui/application.h"
#include "platform/win32_file_system.h"
#include "platform/win32_registry.h"
#include "tags/genres.h"
#include "tests/support/file_info_controls.h"
#include "tests/support/form_controls.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

using testing::Id3v2TextTag;
using testing::InfoBox;
using testing::InfoCheck;
using testing::InfoGenres;
using testing::MakeTrailer;
using testing::SilentFrames;
using testing::TempFolder;
using ui::MessageBoxArgs;
using ui::MessageButtons;
using ui::MessageIcon;
using ui::MessageResult;

// A settings key of these tests' own, made anew for each test, so that the
// window starts with the first-start defaults.
const char kTestKey[] = "SOFTWARE\\Tarvolin\\MainFormTagsTest";

const MessageBoxArgs kChangeQuestion{"This will change tag in all listed files. Are you sure?",
                                     "Confirm operation", MessageIcon::Question,
                                     MessageButtons::OkCancel};

// Calls a probe at every opening of a file, to see the window while the
// run is under way.
class ProbingFileSystem : public ForwardingFileSystem {
 public:
  ProbingFileSystem(FileSystem& inner, std::function<void(const std::string&, OpenMode)> probe)
      : ForwardingFileSystem(inner), probe_(std::move(probe)) {}
  std::unique_ptr<File> Open(const std::string& path, OpenMode mode) override {
    probe_(path, mode);
    return inner_.Open(path, mode);
  }

 private:
  std::function<void(const std::string&, OpenMode)> probe_;
};

class MainFormTagsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeleteRegistryTree(kTestKey);
    main.Create(kTestKey);
  }
  void TearDown() override { DeleteRegistryTree(kTestKey); }

  // A box of the "Options" page.
  ui::CheckBox& Option(OptionsPage::ControlId id) { return ControlIn<ui::CheckBox>(main, id); }
  // The Tag writer set to write one artist into every listed file.
  void WriteArtist(const std::string& artist) {
    for (const TagWriterPage::ControlId id :
         {TagWriterPage::kAllowTagChangesCheck, TagWriterPage::kId3v1Check,
          TagWriterPage::kArtistCheck})
      ControlIn<ui::CheckBox>(main, id).SetChecked(true);
    ControlIn<ui::Edit>(main, TagWriterPage::kArtistBox).SetText(artist);
    ClickTab(main, MainForm::kPageControl, static_cast<int>(MainPage::kTagWriter));
  }
  // "Save changes in listed files", clicked.
  void SaveChanges() { ClickControl(main, TagWriterPage::kSaveChangesButton); }

  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scoped{dialogs};
  TempFolder dir;
  const std::string audio = SilentFrames(2);
  MainForm main;
};

TEST_F(MainFormTagsTest, TheTagWriterReloadsTheListAfterItsRunAndSaysWhatWasGone) {
  // The defaults of a first start: the list is reloaded after the run, with
  // its tags read, and the program is not minimised.
  ASSERT_TRUE(Option(OptionsPage::kUpdateAfterWriteCheck).Checked());
  ASSERT_TRUE(Option(OptionsPage::kReadTagOnLoadCheck).Checked());
  ASSERT_FALSE(Option(OptionsPage::kMinimizeOnWriteCheck).Checked());
  const std::string first = dir.Write("1.mp3", audio + MakeTrailer({"One", "Old Band"}));
  const std::string second = dir.Write("2.mp3", audio);
  const std::string third = dir.Write("3.mp3", audio + MakeTrailer({"Three", "Old Band"}));
  for (const std::string& path : {first, second, third})
    main.Tracks().AppendTrack(path, "loaded artist", "loaded title");
  WriteArtist("New Band");

  // Another program removes the first file while the third is written, so
  // that the reload finds it gone.
  ProbingFileSystem probing(WindowsFiles(), [&](const std::string& path, OpenMode mode) {
    if (path == third && mode != OpenMode::kRead) DeleteFileA(first.c_str());
  });
  ScopedFileSystem scope(probing);
  dialogs.AnswerMessage(MessageResult::Ok);  // the question
  dialogs.AnswerMessage(MessageResult::Ok);  // the reload's report
  SaveChanges();

  EXPECT_EQ(dialogs.Messages(), (std::vector<MessageBoxArgs>{
                                    kChangeQuestion,
                                    {"List reloaded.\r1 files not found!\r" + first, "Information",
                                     MessageIcon::Information, MessageButtons::Ok}}));
  // The rows as the reload made them: the files that are left, with the
  // artist the run wrote and the titles their tags hold.
  TrackList& tracks = main.Tracks();
  ASSERT_EQ(tracks.FileCount(), 2);
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), second);
  EXPECT_EQ(tracks.Cell(kArtistColumn, 1), "New Band");
  EXPECT_EQ(tracks.Cell(kTitleColumn, 1), " ");  // an empty title, as a row holds it
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 2), third);
  EXPECT_EQ(tracks.Cell(kArtistColumn, 2), "New Band");
  EXPECT_EQ(tracks.Cell(kTitleColumn, 2), "Three");
  EXPECT_EQ(ControlIn<ui::StatusBar>(main, MainForm::kStatusBar).PanelText(0), "2 files in list.");
  EXPECT_EQ(ControlIn<ui::ProgressBar>(main, MainForm::kProgressBar).Position(), 0);
  EXPECT_FALSE(ui::Application::Waiting());
}

TEST_F(MainFormTagsTest, MinimiseOnTagWriteMinimisesAndTitlesTheProgramUntilTheRunEnds) {
  main.Show();  // minimising needs the program's main window shown
  ui::Application::SetMainForm(&main);
  Option(OptionsPage::kMinimizeOnWriteCheck).SetChecked(true);
  const std::string one = dir.Write("1.mp3", audio + MakeTrailer({"One", "Old Band"}));
  const std::string two = dir.Write("2.mp3", audio);
  main.Tracks().AppendTrack(one);
  main.Tracks().AppendTrack(two);
  WriteArtist("New Band");

  struct Probe {
    bool minimized, waiting;
    std::string title;
  };
  std::vector<Probe> probes;  // at every opening: the writes, then the reload's reads
  ProbingFileSystem probing(WindowsFiles(), [&](const std::string&, OpenMode) {
    probes.push_back(
        {ui::Application::Minimized(), ui::Application::Waiting(), ui::Application::Title()});
  });
  ScopedFileSystem scope(probing);
  dialogs.AnswerMessage(MessageResult::Ok);
  SaveChanges();

  ASSERT_GE(probes.size(), 4u) << "two writes and the reload's two reads";
  for (const Probe& p : probes) {
    EXPECT_TRUE(p.minimized);
    EXPECT_EQ(p.title, std::string(AppTitle) + " - Writing tags...");
  }
  EXPECT_FALSE(ui::Application::Minimized());
  EXPECT_EQ(ui::Application::Title(), AppTitle);
  EXPECT_FALSE(ui::Application::Waiting());
  EXPECT_EQ(main.Tracks().Cell(kArtistColumn, 2), "New Band");  // reloaded
  ui::Application::SetMainForm(nullptr);
}

TEST_F(MainFormTagsTest, WithReadTagOnClickUntickedARowChangeKeepsBothGroups) {
  // The first file has both tags, the second others of its own.
  const std::string first = dir.Write(
      "first.mp3", Id3v2TextTag(3, {{"TIT2", 0, "Two Title"}, {"TPE1", 0, "Two Band"}}) + audio +
                       MakeTrailer({"One Title", "One Band", "", "1999", "", 3, 17}));
  const std::string second = dir.Write("second.mp3", Id3v2TextTag(3, {{"TIT2", 0, "Other"}}) +
                                                         audio + MakeTrailer({"Other", "Others"}));
  TrackList& tracks = main.Tracks();
  tracks.AppendTrack(first, "loaded artist", "loaded title");
  tracks.AppendTrack(second, "loaded artist", "loaded title");
  ASSERT_TRUE(Option(OptionsPage::kReadTagOnClickCheck).Checked());  // the default
  ClickTab(main, MainForm::kPageControl, static_cast<int>(MainPage::kFileInfo));
  tracks.SetCurrentRow(2);
  tracks.SetCurrentRow(1);
  ASSERT_EQ(InfoBox(main, FileInfoPage::kId3v1TitleBox).Text(), "One Title");
  ASSERT_EQ(InfoBox(main, FileInfoPage::kId3v2TitleBox).Text(), "Two Title");

  Option(OptionsPage::kReadTagOnClickCheck).SetChecked(false);
  WindowsFiles().Calls().Reset();
  tracks.SetCurrentRow(2);
  EXPECT_EQ(WindowsFiles().Calls().open, 0u) << "nothing was read";
  EXPECT_EQ(InfoBox(main, FileInfoPage::kPathBox).Text(), second);
  EXPECT_TRUE(InfoCheck(main, FileInfoPage::kId3v1Check).Checked());
  EXPECT_EQ(InfoBox(main, FileInfoPage::kId3v1TitleBox).Text(), "One Title");
  EXPECT_EQ(InfoBox(main, FileInfoPage::kId3v1ArtistBox).Text(), "One Band");
  EXPECT_EQ(InfoBox(main, FileInfoPage::kId3v1YearBox).Text(), "1999");
  EXPECT_EQ(InfoBox(main, FileInfoPage::kId3v1TrackBox).Text(), "3");
  EXPECT_EQ(InfoGenres(main, FileInfoPage::kId3v1GenreList).Text(), "Rock");
  EXPECT_TRUE(InfoCheck(main, FileInfoPage::kId3v2Check).Checked());
  EXPECT_EQ(InfoBox(main, FileInfoPage::kId3v2TitleBox).Text(), "Two Title");
  EXPECT_EQ(InfoBox(main, FileInfoPage::kId3v2ArtistBox).Text(), "Two Band");
  EXPECT_EQ(tracks.Cell(kArtistColumn, 2), "loaded artist");
  EXPECT_EQ(tracks.Cell(kTitleColumn, 2), "loaded title");

  // Ticked again, the next row change reads the file it shows.
  Option(OptionsPage::kReadTagOnClickCheck).SetChecked(true);
  tracks.SetCurrentRow(1);
  tracks.SetCurrentRow(2);
  EXPECT_EQ(InfoBox(main, FileInfoPage::kId3v1TitleBox).Text(), "Other");
  EXPECT_EQ(InfoBox(main, FileInfoPage::kId3v2TitleBox).Text(), "Other");
  EXPECT_EQ(InfoBox(main, FileInfoPage::kId3v2ArtistBox).Text(), "");
}

TEST_F(MainFormTagsTest, AlphabeticalGenresKeepWhatTheFileInfoGenreBoxShows) {
  GenreComboBox& genre = InfoGenres(main, FileInfoPage::kId3v1GenreList);
  SelectGenreInBox(genre, 17);  // Rock
  Option(OptionsPage::kAlphabeticalGenresCheck).SetChecked(true);
  EXPECT_EQ(genre.Item(1), "A Cappella");
  EXPECT_EQ(genre.ItemIndex(), -1);
  EXPECT_EQ(genre.Text(), "Rock");
  Option(OptionsPage::kAlphabeticalGenresCheck).SetChecked(false);
  EXPECT_EQ(genre.Item(1), "Blues");
  EXPECT_EQ(genre.Text(), "Rock");
}

}  // namespace
}  // namespace tarvolin
