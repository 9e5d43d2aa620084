// The main window during a long load: the progress bar and the status bar's
// count follow the rows under a test clock, input waits until the load ends,
// and the window ends as it does without progress.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/main_form.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/win32_registry.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/form_controls.h"
#include "tests/support/main_window_parts.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

const char kTestKey[] = "SOFTWARE\\Tarvolin\\LoadProgressTest";

// What one progress update showed.
struct Update {
  int committed, files, bar_min, bar_max, bar_position;
  std::string status;
  bool operator==(const Update&) const = default;
};

class LoadProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeleteRegistryTree(kTestKey);
    main.Create(kTestKey);
    ui::SetUnhandledErrorHandler([](const std::exception& e) { ui::ShowStandardError(e.what()); });
    const std::string audio = testing::SilentFrames(2);
    for (int i = 0; i < kFiles; ++i) {
      const std::string n = std::to_string(10 + i);
      paths.push_back(dir.Write(n + ".mp3", audio + testing::MakeTrailer({"T" + n, "A" + n})));
    }
    ASSERT_TRUE(ControlIn<ui::ShellTree>(main, BrowserPage::kFolderTree).SelectPath(dir.Path()));
    // Every clock reading moves 100 ms: an update at the fifth row, then
    // at every third.
    TrackListHooks& hooks = main.Tracks().Hooks();
    hooks.clock_ms = [this] { return now += 100; };
    const auto show = hooks.show_progress;
    hooks.show_progress = [this, show](int committed, int expected) {
      show(committed, expected);
      updates.push_back({committed, main.Tracks().FileCount(), ProgressOf(main).Min(),
                         ProgressOf(main).Max(), ProgressOf(main).Position(),
                         StatusOf(main).PanelText(0)});
      if (on_update) on_update();
    };
  }
  void TearDown() override {
    ui::SetUnhandledErrorHandler(nullptr);
    DeleteRegistryTree(kTestKey);
  }
  // The bar and the status text as a command left them.
  Update End() {
    return {-1,
            main.Tracks().FileCount(),
            ProgressOf(main).Min(),
            ProgressOf(main).Max(),
            ProgressOf(main).Position(),
            StatusOf(main).PanelText(0)};
  }
  std::vector<std::string> Paths() {
    std::vector<std::string> out;
    for (int r = 1; r < main.Tracks().RowCount() - 1; ++r) out.push_back(main.Tracks().Cell(1, r));
    return out;
  }
  static std::string Count(int files) { return std::to_string(files) + " files in list."; }

  static constexpr int kFiles = 12;
  MainForm main;
  testing::TempFolder dir;
  std::vector<std::string> paths;
  int64_t now = 0;
  std::vector<Update> updates;
  std::function<void()> on_update;
  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scoped{dialogs};
};

// "Add directory" and "Add all files" show the count and the bar, and end
// with the designed scale and the bar empty, whatever another command left.
TEST_F(LoadProgressTest, AddingFilesShowsTheCountAndBarThenEndsWithTheBarEmpty) {
  for (const int button : {BrowserPage::kAddDirectoryButton, BrowserPage::kAddAllFilesButton}) {
    SCOPED_TRACE(button == BrowserPage::kAddDirectoryButton ? "Add directory" : "Add all files");
    main.Tracks().ClearTrackList();
    updates.clear();
    ProgressOf(main).SetPosition(100);  // as a playlist maker used to leave it: full
    ClickControl(main, button);
    EXPECT_EQ(updates, (std::vector<Update>{{5, 5, 0, kFiles, 5, Count(5)},
                                            {8, 8, 0, kFiles, 8, Count(8)},
                                            {11, 11, 0, kFiles, 11, Count(11)}}));
    EXPECT_EQ(End(), (Update{-1, kFiles, 0, 100, 0, Count(kFiles)}));
    EXPECT_EQ(Paths(), paths);
    EXPECT_EQ(main.Tracks().Cell(2, kFiles), "A21");
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_FALSE(ui::Application::Waiting());  // the hourglass is gone
  }
}

// A key and a command posted while the load runs wait in the queue: the
// rows keep coming, and only after the load do they act.
TEST_F(LoadProgressTest, InputPostedDuringTheLoadActsOnlyAfterIt) {
  on_update = [this] {
    EXPECT_TRUE(ui::Application::Waiting());
    if (updates.size() != 1) return;
    main.Tracks().SetCurrentRow(1);
    PostMessageA(GridWindow(main), WM_KEYDOWN, VK_DELETE, 0);  // "Clear selection"
  };
  ClickControl(main, BrowserPage::kAddDirectoryButton);
  ASSERT_EQ(updates.size(), 3u);
  EXPECT_EQ(updates[1].files, 8);
  EXPECT_EQ(updates[2].files, 11);
  EXPECT_EQ(Paths(), paths);  // no row was taken out during the load
  ui::Application::ProcessMessages();
  EXPECT_EQ(main.Tracks().FileCount(), kFiles - 1);  // the key acted afterwards
}

// An I/O error in the middle: the rows before the file, the same message,
// and the bar and count as the load without progress leaves them.
TEST_F(LoadProgressTest, ReadErrorGivesTheRowsAndMessageOfTheLoadWithout) {
  struct Outcome {
    std::vector<std::string> rows, messages;
    Update end;
    bool operator==(const Outcome&) const = default;
  };
  auto load = [&](int64_t step) {
    main.Tracks().ClearTrackList();
    main.Tracks().Hooks().clock_ms = [this, step] { return now += step; };
    updates.clear();
    FaultyFileSystem faulty(Files());
    ScopedFileSystem inner(faulty);
    faulty.Inject({FaultOp::kOpenRead, 0, 0, "The device is not ready.", false, paths[9]});
    ui::ScriptedDialogs errors;
    ui::ScopedDialogs scoped_errors(errors);
    errors.AnswerMessage(ui::MessageResult::Ok);
    ClickControl(main, BrowserPage::kAddDirectoryButton);
    Outcome out{Paths(), {}, End()};
    for (const auto& m : errors.Messages()) out.messages.push_back(m.text);
    return out;
  };
  const Outcome with = load(100);
  EXPECT_EQ(updates.size(), 2u);  // at rows 5 and 8
  const Outcome without = load(0);
  EXPECT_TRUE(updates.empty());
  EXPECT_EQ(with, without);
  EXPECT_EQ(with.rows, std::vector<std::string>(paths.begin(), paths.begin() + 9));
  ASSERT_EQ(with.messages.size(), 1u);
  EXPECT_EQ(with.messages[0], paths[9] + "\rThe device is not ready.");
  EXPECT_EQ(with.end.status, Count(9));
}

// "Update list" steps the bar itself: the updates show its steps, and it
// ends at 0 with the count.
TEST_F(LoadProgressTest, UpdateListShowsItsOwnStepsAndEndsAtZero) {
  ControlIn<ui::CheckBox>(main, OptionsPage::kReadTagOnLoadCheck).SetChecked(true);
  for (const std::string& path : paths) main.Tracks().AppendTrack(path);
  main.RunCommand(MainCommand::kUpdateList);
  EXPECT_EQ(updates, (std::vector<Update>{{5, 5, 0, kFiles, 5, Count(5)},
                                          {8, 8, 0, kFiles, 8, Count(8)},
                                          {11, 11, 0, kFiles, 11, Count(11)}}));
  EXPECT_EQ(End(), (Update{-1, kFiles, 0, kFiles, 0, Count(kFiles)}));
  EXPECT_EQ(Paths(), paths);
  EXPECT_EQ(main.Tracks().Cell(3, 1), "T10");
}

// A playlist does not say how many files it names: the bar's scale is the
// designed one until the rows pass it; the scale comes back, the bar empty.
TEST_F(LoadProgressTest, OpenPlaylistShowsTheCountAndEndsWithTheBarEmpty) {
  std::string m3u = "#EXTM3U\r\n";
  for (const std::string& path : paths) m3u += path + "\r\n";
  const std::string list = dir.Write("list.m3u", m3u);
  ProgressOf(main).SetPosition(37);
  dialogs.ChooseOpen(list);
  main.RunCommand(MainCommand::kOpenPlaylist);
  EXPECT_EQ(updates.size(), 3u);
  for (const Update& u : updates) {
    EXPECT_EQ(u.bar_max, 100);
    EXPECT_EQ(u.bar_position, u.committed);
    EXPECT_EQ(u.status, Count(u.files));
  }
  EXPECT_EQ(End(), (Update{-1, kFiles, 0, 100, 0, Count(kFiles)}));
  EXPECT_EQ(Paths(), paths);
}

}  // namespace
}  // namespace tarvolin
