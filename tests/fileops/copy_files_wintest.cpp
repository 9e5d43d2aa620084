// "Copy file(s) to..." on real files in temporary folders: the question,
// the CopyFilesJob job with its failures and its one message, and Esc's pause,
// resume and stop, with a file system that can hold a copy in mid-flight.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fileops/file_copy.h"
#include "fileops/ui/copy_files.h"
#include "platform/forwarding_file_system.h"
#include "platform/ui/form.h"
#include "platform/win32_file_system.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

using testing::TempFolder;

// Counts the copies begun and can hold one of them until it is released,
// so that a test can press Esc while that file is being copied.
class HeldCopies : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;

  // Holds the n-th copy (from 1) before it starts.
  void Hold(int n) { held_ = n; }
  // The flag is set under the lock, so a copy about to wait cannot miss it. It stays set, so
  // releasing before the held copy arrives works too, and that copy then passes without waiting.
  void Release() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    changed_.notify_all();
  }
  int Begun() {
    std::lock_guard lock(mutex_);
    return begun_;
  }

  // The count rises before the wait, so Begun() == n tells a test that copy n is in hand while
  // nothing of it has reached the disk. Waiting gives up the mutex, which lets Begun() and
  // Release() in meanwhile.
  FileOpResult Copy(const std::string& from, const std::string& to) override {
    std::unique_lock lock(mutex_);
    const int n = ++begun_;
    if (n == held_) changed_.wait(lock, [this] { return released_; });
    // The real copy runs without the lock, so Begun() does not block for as long as the file
    // takes.
    lock.unlock();
    return inner_.Copy(from, to);
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  // Copies count from 1, so 0 holds none. Hold() writes this without the lock and so has to come
  // before the click that starts the job.
  int held_ = 0;
  int begun_ = 0;
  bool released_ = false;
};

// Runs the user-interface thread's messages (the job's hand-overs) until
// done() holds or ten seconds pass.
bool PumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    // Gives the worker time to run instead of spinning on an empty message queue.
    Sleep(1);
  }
  return true;
}

// The message of a run that did not copy every file.
ui::MessageBoxArgs CannotCopy(const std::string& lines) {
  return {"Can not copy file(s)!\r" + lines, "Error", ui::MessageIcon::Error,
          ui::MessageButtons::Ok};
}
const ui::MessageBoxArgs kCancelOperation{"Cancel operation?", "Confirm", ui::MessageIcon::Question,
                                          ui::MessageButtons::OkCancel};

// The fixture is itself the context the command asks for its progress bar, window and folder, so a
// test steers the command by changing these members.
class CopyFilesTest : public ::testing::Test, public CopyCommandContext {
 protected:
  CopyFilesTest() : command(tracks, *this) {
    // Hidden: under Wine a shown top-level window takes seconds to destroy.
    host.Create({"Copy", 400, 60});
    // The bar is a child of the host and needs its handle, so the host is created first.
    progress.Create({.parent = host.Handle(), .bounds = {0, 0, 200, 16}});
    progress.SetStep(1);
    destination = target.Path();
  }

  // n files a.mp3, b.mp3, ... in the source folder, listed and selected.
  std::vector<std::string> ListFiles(int n) {
    std::vector<std::string> paths;
    for (int i = 0; i < n; ++i) {
      // One letter per file, 'a' + 0 giving a.mp3 and 'a' + 2 giving c.mp3, so n may be at most
      // 26.
      const std::string name = std::string(1, static_cast<char>('a' + i)) + ".mp3";
      // The name is put before the audio so that the files differ in content and a copy under the
      // wrong name shows up.
      paths.push_back(source.Write(name, name + testing::SilentFrames(2)));
      tracks.AppendTrack(paths.back());
    }
    tracks.SetSelection(1, n);
    return paths;
  }
  static ui::MessageBoxArgs Question(int n, const std::string& folder) {
    return {"Copy " + std::to_string(n) + " file(s) to " + folder + " ?", "Confirm operation",
            ui::MessageIcon::Question, ui::MessageButtons::OkCancel};
  }
  // A file that is not there reads as "<missing>", so one comparison covers both content and
  // absence.
  std::string Copied(const std::string& name) const { return TempFolder::Read(target / name); }

  TempFolder source, target;
  std::string destination;
  ui::Form host;
  ui::ProgressBar progress;
  TrackList tracks;
  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scoped{dialogs};
  // Members are destroyed in reverse order: the command goes first, while the file system,
  // dialogs, track list and bar it works with still exist.
  HeldCopies files{WindowsFiles()};
  ScopedFileSystem scoped_files{files};
  CopyCommand command;

  // The main window, as the command sees it.
  ui::ProgressBar& Progress() override { return progress; }
  HWND MainWindow() const override { return host.Handle(); }
  std::string CopyFolder() const override { return destination; }
};

TEST_F(CopyFilesTest, AFileThatExistsAtTheDestinationStaysAndTheMessageNamesIt) {
  const auto paths = ListFiles(5);
  const std::string existing = target.Write("b.mp3", "the destination's own b.mp3");
  const uint64_t existing_hash = TempFolder::Hash(existing);
  const uint64_t source_hash = TempFolder::Hash(paths[1]);

  dialogs.AnswerMessage(ui::MessageResult::Ok);
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  command.OnCopyFilesClick();
  command.WaitForWorker();

  EXPECT_EQ(Copied("a.mp3"), TempFolder::Read(paths[0]));
  EXPECT_EQ(Copied("c.mp3"), TempFolder::Read(paths[2]));
  EXPECT_EQ(Copied("e.mp3"), TempFolder::Read(paths[4]));
  EXPECT_EQ(TempFolder::Hash(existing), existing_hash) << "never copied over";
  EXPECT_EQ(TempFolder::Hash(paths[1]), source_hash);
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<ui::MessageBoxArgs>{
                Question(5, target.Path()),
                CannotCopy(paths[1] + ": " + kTargetExistsReason + "\r4 of 5 file(s) copied.")}));
  EXPECT_EQ(progress.Min(), 0);
  EXPECT_EQ(progress.Max(), 5);
  EXPECT_EQ(progress.Position(), 5);
  EXPECT_FALSE(command.Running());
}

// A selection down into the spare row counts and copies the files alone.
TEST_F(CopyFilesTest, ASelectionWithTheSpareRowCopiesAndCountsTheFilesAlone) {
  const auto paths = ListFiles(2);
  tracks.SetSelection(1, 3);  // the spare row is row 3
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  command.OnCopyFilesClick();
  command.WaitForWorker();

  EXPECT_EQ(Copied("a.mp3"), TempFolder::Read(paths[0]));
  EXPECT_EQ(Copied("b.mp3"), TempFolder::Read(paths[1]));
  EXPECT_EQ(dialogs.Messages(), (std::vector<ui::MessageBoxArgs>{Question(2, target.Path())}));
  EXPECT_EQ(progress.Position(), 2);
}

TEST_F(CopyFilesTest, AllCopiedGivesNoMessageAndADriveRootTakesTheNameDirectly) {
  // A unique name in the root of drive C: (the Wine prefix's drive_c).
  const std::string name = "tarvolin-copy-" + std::to_string(GetCurrentProcessId()) + ".mp3";
  const std::string path = source.Write(name, testing::SilentFrames(3));
  tracks.AppendTrack(path);
  destination = "C:\\";
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  command.OnCopyFilesClick();
  command.WaitForWorker();

  EXPECT_EQ(TempFolder::Read("C:\\" + name), TempFolder::Read(path));
  EXPECT_EQ(dialogs.Messages(), (std::vector<ui::MessageBoxArgs>{Question(1, "C:\\")}));
  DeleteFileA(("C:\\" + name).c_str());
}

TEST_F(CopyFilesTest, NoFolderOnTheBrowserPageIsRefusedBeforeAsking) {
  ListFiles(1);
  const ui::MessageBoxArgs refusal{"Choose a folder on the Browser page to copy the files to.",
                                   "Error", ui::MessageIcon::Error, ui::MessageButtons::Ok};
  for (const std::string& folder : {std::string(), target / "no such folder"}) {
    SCOPED_TRACE(folder);
    destination = folder;
    dialogs.AnswerMessage(ui::MessageResult::Ok);
    command.OnCopyFilesClick();
    EXPECT_EQ(dialogs.Messages().back(), refusal);
    EXPECT_EQ(command.Worker(), nullptr) << "no job started";
  }
  EXPECT_EQ(dialogs.Messages().size(), 2u);
}

TEST_F(CopyFilesTest, CancelOnTheQuestionCopiesNothing) {
  ListFiles(2);
  dialogs.AnswerMessage(ui::MessageResult::Cancel);
  command.OnCopyFilesClick();
  EXPECT_EQ(command.Worker(), nullptr);
  EXPECT_EQ(Copied("a.mp3"), "<missing>");
  EXPECT_EQ(files.Begun(), 0);
}

TEST_F(CopyFilesTest, EscWithNoCopyEverRunShowsNothing) {
  ListFiles(1);
  // An arbitrary position away from the minimum: a stopped job puts the bar back to its minimum,
  // so an unwanted reset would show.
  progress.SetPosition(40);
  EXPECT_FALSE(command.Running());
  command.CancelQuestion();
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(progress.Position(), 40);
}

TEST_F(CopyFilesTest, EscPausesBeforeTheNextFileAndCancelLetsTheCopyGoOn) {
  const auto paths = ListFiles(3);
  files.Hold(1);
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  command.OnCopyFilesClick();
  ASSERT_TRUE(PumpUntil([&] { return files.Begun() == 1; }));

  bool second_begun_while_asked = false;
  dialogs.while_shown = [&](const ui::MessageBoxArgs&) {
    // The first file is finished, then the job holds while the user reads.
    files.Release();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    second_begun_while_asked = files.Begun() > 1;
  };
  dialogs.AnswerMessage(ui::MessageResult::Cancel);
  ASSERT_TRUE(command.Running());
  command.CancelQuestion();
  dialogs.while_shown = nullptr;
  command.WaitForWorker();

  EXPECT_FALSE(second_begun_while_asked) << "the job went on while paused";
  for (const char* name : {"a.mp3", "b.mp3", "c.mp3"})
    EXPECT_EQ(Copied(name), TempFolder::Read(source / name)) << name;
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<ui::MessageBoxArgs>{Question(3, target.Path()), kCancelOperation}));
  EXPECT_EQ(progress.Position(), 3);
}

TEST_F(CopyFilesTest, EscAnsweredOkStopsAfterTheFileInHandWithoutTheMessage) {
  ListFiles(3);
  // The first copy fails (its target exists): a stopped job still says nothing.
  const std::string existing = target.Write("a.mp3", "kept");
  files.Hold(2);
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  command.OnCopyFilesClick();
  ASSERT_TRUE(PumpUntil([&] { return files.Begun() == 2; }));

  dialogs.while_shown = [&](const ui::MessageBoxArgs&) { files.Release(); };
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  command.CancelQuestion();
  dialogs.while_shown = nullptr;
  command.WaitForWorker();

  EXPECT_EQ(TempFolder::Read(existing), "kept");
  EXPECT_EQ(Copied("b.mp3"), TempFolder::Read(source / "b.mp3")) << "the file in hand is done";
  EXPECT_EQ(Copied("c.mp3"), "<missing>");
  EXPECT_EQ(files.Begun(), 2);
  EXPECT_EQ(progress.Position(), progress.Min());
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<ui::MessageBoxArgs>{Question(3, target.Path()), kCancelOperation}));
}

TEST_F(CopyFilesTest, ClosingStopsTheJobAfterTheFileInHand) {
  ListFiles(3);
  files.Hold(1);
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  command.OnCopyFilesClick();
  ASSERT_TRUE(PumpUntil([&] { return files.Begun() == 1; }));
  // The copy in hand ends a little after the closing has begun to wait.
  std::thread finish([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    files.Release();
  });
  command.StopAndWait();
  finish.join();

  EXPECT_EQ(Copied("a.mp3"), TempFolder::Read(source / "a.mp3"));
  EXPECT_EQ(Copied("b.mp3"), "<missing>");
  EXPECT_EQ(files.Begun(), 1);
  EXPECT_EQ(dialogs.Messages(), (std::vector<ui::MessageBoxArgs>{Question(3, target.Path())}));
  EXPECT_EQ(command.Worker(), nullptr) << "the workers are released";
}

}  // namespace
}  // namespace tarvolin
