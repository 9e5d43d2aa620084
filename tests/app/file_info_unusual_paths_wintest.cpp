// The File Info page on the rows of files whose paths the system does not
// take as written, in the real main window driven through its controls: a
// name Wine maps from characters Windows forbids and a path longer than
// MAX_PATH show their tags, and a file that is there but cannot be opened
// gives its error rather than reading as a file without tags.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "app/ui/main_form.h"
#include "platform/forwarding_file_system.h"
#include "platform/ui/controls.h"
#include "platform/win32_file_system.h"
#include "platform/win32_registry.h"
#include "tags/ui/file_info_page.h"
#include "tests/support/form_controls.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"
#include "tests/support/wine_unix_names.h"
#include "tracklist/ui/track_grid.h"

namespace tarvolin {
namespace {

using testing::TempFolder;
using testing::WineUnixNames;

const char kTestKey[] = "SOFTWARE\\Tarvolin\\FileInfoUnusualPathsTest";

std::string BothTags(const std::string& title) {
  return testing::Id3v2TextTag(3, {{"TIT2", 0, title + " v2"}}) + testing::SilentFrames(2) +
         testing::MakeTrailer({.title = title + " v1"});
}

// Holds the file (with hold) once its first opening is closed again, so
// that the next opening fails as another program's holding makes it fail.
class HoldAfterFirstOpen : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  std::unique_ptr<File> Open(const std::string& path, OpenMode mode) override {
    ++opened;
    if (opened == 2) held = hold();
    return inner_.Open(path, mode);
  }
  std::function<HANDLE()> hold;
  HANDLE held = INVALID_HANDLE_VALUE;
  int opened = 0;
};

class FileInfoUnusualPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeleteRegistryTree(kTestKey);
    main.Create(kTestKey);
    ClickTab(main, MainForm::kPageControl, static_cast<int>(MainPage::kFileInfo));
    // 286 characters: folders of 100, then the name.
    std::string path = folder.Path();
    while (286 - path.size() > 120) {
      path += "\\" + std::string(100, 'd');
      WindowsFiles().CreateFolder(path);
    }
    long_path = path + "\\" + std::string(286 - path.size() - 5, 'f') + ".mp3";
    const std::string bytes = BothTags("Long");
    WindowsFiles().Create(long_path)->WriteAt(0, bytes.data(), bytes.size());
  }
  void TearDown() override {
    WindowsFiles().Delete(long_path);
    if (!forbidden_path.empty()) WindowsFiles().Delete(forbidden_path);
    DeleteRegistryTree(kTestKey);
  }

  TrackList& Tracks() { return ControlIn<TrackGrid>(main, MainForm::kTrackGrid).Tracks(); }
  std::string Box(int id) { return ControlIn<ui::Edit>(main, id).Text(); }
  bool Checked(int id) { return ControlIn<ui::CheckBox>(main, id).Checked(); }

  const WineUnixNames wine;
  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scoped{dialogs};
  TempFolder folder;
  const testing::LinuxSideRemoval removal{folder.Path()};
  std::string long_path, forbidden_path;
  HoldAfterFirstOpen held_after_first_open{WindowsFiles()};
  MainForm main;
};

TEST_F(FileInfoUnusualPathsTest, TheRowsShowTheirTags) {
  Tracks().AppendTrack(long_path);
  if (wine.Available()) {
    const std::string plain = folder.Write("plain.mp3", BothTags("Odd"));
    ASSERT_TRUE(wine.RenameFromLinux(plain, "<html> \"quotes\".mp3"));
    forbidden_path = folder / "<html> \"quotes\".mp3";
    Tracks().AppendTrack(forbidden_path);
  }
  struct Case {
    std::string path;
    std::string title;
  } cases[] = {{long_path, "Long"}, {forbidden_path, "Odd"}};
  Tracks().SetCurrentRow(2);  // the row before is another one
  for (int row = 1; row <= Tracks().FileCount(); ++row) {
    const Case& c = cases[row - 1];
    SCOPED_TRACE(c.path);
    Tracks().SetCurrentRow(row);
    EXPECT_EQ(Box(FileInfoPage::kPathBox), c.path);
    EXPECT_TRUE(Checked(FileInfoPage::kId3v1Check));
    EXPECT_EQ(Box(FileInfoPage::kId3v1TitleBox), c.title + " v1");
    EXPECT_TRUE(Checked(FileInfoPage::kId3v2Check));
    EXPECT_EQ(Box(FileInfoPage::kId3v2TitleBox), c.title + " v2");
  }
}

// Held by an opening that shares nothing, as another program may hold it:
// the page gives the system's reason (the window's error handler shows it in
// its message box) and does not read the file as one without tags. Held
// after its ID3v1 read, the ID3v2 read gives it too.
TEST_F(FileInfoUnusualPathsTest, AFileThatCannotBeOpenedGivesItsError) {
  const std::string other = folder.Write("other.mp3", BothTags("Other"));
  Tracks().AppendTrack(other);
  Tracks().AppendTrack(long_path);
  Tracks().SetCurrentRow(2);
  Tracks().SetCurrentRow(1);
  ASSERT_EQ(Box(FileInfoPage::kId3v1TitleBox), "Other v1");
  const auto hold = [&] {
    return CreateFileW(SystemPath(long_path, false, WindowsFiles().Calls()).c_str(), GENERIC_READ,
                       0, nullptr, OPEN_EXISTING, 0, nullptr);
  };
  HANDLE held = hold();
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  try {
    Tracks().SetCurrentRow(2);
    ADD_FAILURE() << "the row showed as if the file had no tags";
  } catch (const IoError& error) {
    EXPECT_EQ(std::string(error.what()), SystemErrorText(ERROR_SHARING_VIOLATION));
  }
  CloseHandle(held);
  EXPECT_EQ(Box(FileInfoPage::kPathBox), long_path);

  // Held between the two reads: the ID3v1 group shows the file's trailer,
  // and the ID3v2 read fails rather than showing the group empty.
  Tracks().SetCurrentRow(1);
  ScopedFileSystem files(held_after_first_open);
  held_after_first_open.hold = hold;
  try {
    Tracks().SetCurrentRow(2);
    ADD_FAILURE() << "the ID3v2 group showed as if the file had no ID3v2 tag";
  } catch (const IoError& error) {
    EXPECT_EQ(std::string(error.what()), SystemErrorText(ERROR_SHARING_VIOLATION));
  }
  EXPECT_EQ(Box(FileInfoPage::kId3v1TitleBox), "Long v1");
  EXPECT_EQ(held_after_first_open.opened, 2);
  CloseHandle(held_after_first_open.held);
}

}  // namespace
}  // namespace tarvolin
