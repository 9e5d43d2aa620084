// The playlist exchange against the stand-in player (fakeamp.exe, built
// beside this program, copied as winamp.exe into a temporary folder), which
// logs what it gets; with scripted dialogs and hidden host windows.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ui/main_form.h"
#include "platform/app_title.h"
#include "platform/standard_error.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/win32_file_system.h"
#include "platform/win32_registry.h"
#include "playlists/ui/playlist_import.h"
#include "tests/support/form_controls.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"
#include "tests/winamp/stand_in_player.h"
#include "winamp/ui/playlist_exchange.h"
#include "winamp/ui/win32_winamp_transport.h"
#include "winamp/winamp_control.h"

namespace tarvolin {
namespace {

using testing::EndPlayers;
using testing::FakeampBesideUs;
using testing::PlayerWindow;
using testing::ReadShared;
using testing::SilentFrames;
using testing::TempFolder;
// Polls without PumpUntil's explicit message loop, so the tests use it where the player's side has
// to catch up and PumpUntil where this thread's own timers must run.
const auto& WaitFor = testing::PollFor;
using Strings = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

// Lets the real playlist reader run without a form: load options are the defaults and the window
// effects are empty, so a test sees an import through the track list and its hooks alone.
class NoWindow : public PlaylistImportContext {
 public:
  LoadOptions CurrentLoadOptions() const override { return {}; }
  void ShowHourglass(bool) override {}
  void Minimise(const std::string&) override {}
  void Restore(const std::string&) override {}
  void RepaintWindow() override {}
  void GridClick() override {}
};

// A hidden main window at a known place.
HWND MakeMainWindow() {
  // The system's STATIC class needs no registration of its own, and without WS_VISIBLE the window
  // stays hidden. The top edge at 0 enters the header arithmetic of the double-click tests.
  return CreateWindowExA(0, "STATIC", "main", WS_OVERLAPPEDWINDOW, 0, 0, 600, 500, nullptr, nullptr,
                         nullptr, nullptr);
}

// A report list view with a header, 10 pixels below the client area's top.
HWND MakeGrid(HWND parent) {
  // Registers the list view class; without it the CreateWindowExA call below could find no such
  // class.
  InitCommonControls();
  // LVS_REPORT gives the list view the header that ListView_GetHeader returns later. The y of 10
  // is repeated as a number in the header test, so the two must change together.
  HWND grid = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 10, 500, 400, parent,
                              nullptr, nullptr, nullptr);
  // The values are the mask, the alignment, the width of 100 pixels and the text. The cast is
  // needed because the same structure also serves for reading a column, which makes its text
  // pointer non-const; inserting does not write through it.
  LVCOLUMNA column{LVCF_TEXT | LVCF_WIDTH, 0, 100, const_cast<char*>("Num")};
  SendMessageA(grid, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  return grid;
}

// Handles this thread's messages (timers included) until done() holds or
// the time is up.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  // Messages are handled before done() is asked, so a condition that a timer callback fulfils is
  // seen in the same round. The wait ends at new input or after 20 ms, which means that conditions
  // outside this thread, such as the player's log, are still looked at when no message comes.
  for (auto end = Clock::now() + limit; Clock::now() < end;) {
    ui::Application::ProcessMessages();
    if (done()) return true;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
  // The last wait can run past the deadline, so a condition that came true during it still counts.
  return done();
}

const ui::MessageBoxArgs kNotFoundForAdd{"Cannot add files to Winamp.\rWinamp not found!", "Error",
                                         ui::MessageIcon::Warning, ui::MessageButtons::Ok};

// The fixture is itself the context the exchange calls back into: the callbacks return fixture
// fields, count calls or pass on to a real reader. A test steers the exchange by changing those
// fields before a command and reads the counters after it.
class PlaylistExchangeTest : public ::testing::Test, public PlaylistExchangeContext {
 protected:
  PlaylistExchangeTest() {
    // A player left over from an earlier test would be found in place of this test's own, so it
    // has to go first.
    EndPlayers();
    program = folder / "winamp.exe";
    // The player runs from the temporary folder, which is where the tests look for its fakeamp.log
    // and winamp.m3u.
    CopyFileA(FakeampBesideUs().c_str(), program.c_str(), FALSE);
    tracks.Hooks().show_status = [this](const std::string& t) { status = t; };
    // The counter has two sources, this hook of the track list and GridClick() below. Tests
    // therefore set it to 0 after placing the row and before the command they measure.
    tracks.Hooks().click = [this] { ++clicks; };
    // Replaces the real mouse position, so the header test does not depend on where the pointer
    // happens to be.
    exchange.pointer_y = [this] { return pointer; };
  }
  ~PlaylistExchangeTest() override {
    // The order matters: the worker may still be handing files to the player, and the exchange
    // holds the window handles. So the worker ends first, then the player, then the main window,
    // which takes its child grid with it.
    exchange.WaitForWorker();
    EndPlayers();
    DestroyWindow(main_window);
  }

  // Starts the player with the given arguments and waits for its window.
  void Start(const std::string& arguments) {
    // A failed assertion here leaves just this helper; the test is marked as failed but goes on
    // with its next line.
    ASSERT_TRUE(testing::StartPlayer(program, arguments));
  }
  // The log's lines that begin with kind ("query", "command", "copydata").
  Strings Logged(const std::string& kind) const {
    // The log has Windows line ends, and getline cuts at the line feed alone, so the carriage
    // return is taken off before comparing. The search from position 0 is a starts-with test; the
    // added space makes "query" match "query 120 0" but no longer word.
    Strings kept;
    std::istringstream in(ReadShared(folder / "fakeamp.log"));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind(kind + " ", 0) == 0) kept.push_back(line);
    }
    return kept;
  }
  void ClearLog() const { DeleteFileA((folder / "fakeamp.log").c_str()); }
  // Builds the lines expected in the log, one for each path: Path(3) gives "copydata
  // C:\Music\3.mp3".
  static Strings Added(const Strings& paths) {
    Strings lines;
    for (const std::string& path : paths) lines.push_back("copydata " + path);
    return lines;
  }
  // Five file rows: C:\Music\1.mp3 to C:\Music\5.mp3.
  void FiveRows() {
    // With five files the list's spare row, which has no path, is row 6; several tests rely on
    // that number.
    for (int i = 1; i <= 5; ++i) tracks.AppendTrack(Path(i));
  }
  static std::string Path(int i) { return "C:\\Music\\" + std::to_string(i) + ".mp3"; }

  ui::ScriptedDialogs dialogs;
  // Declared after the dialogs it refers to, so it is destroyed before them.
  ui::ScopedDialogs scoped_dialogs{dialogs};
  TempFolder folder;
  std::string program;
  std::string setting_path;  // what the setter received
  TrackList tracks;
  NoWindow load_window;
  // The real reader fills the same track list the exchange works on, so an import can be checked
  // in the rows.
  PlaylistImport reader{tracks, load_window};
  std::string status;
  int clicks = 0, plays_last = 0, file_info_shown = 0;
  bool double_click_plays = true;
  Clock::time_point last_played{};
  std::function<void()> on_play_last;
  int pointer = 300;  // well below the header
  // Made before the exchange, which keeps them.
  HWND main_window = MakeMainWindow();
  HWND grid = MakeGrid(main_window);
  // Declared after the fields it uses, so they exist when it is built and outlive it when the
  // fixture is destroyed.
  PlaylistExchange exchange{tracks, *this};

  // The main window, as the exchange sees it.
  std::string WinampPath() const override { return program; }
  // Kept apart from program, so choosing a path in a test does not change the path WinampPath()
  // returns.
  void SetWinampPath(const std::string& path) override { setting_path = path; }
  bool PlayOnDoubleClick() const override { return double_click_plays; }
  void PlayLast() override {
    // Nothing is played here. The call is counted and timed, and then the test's own hook runs, so
    // a test can look at its state at the very moment of the call.
    ++plays_last;
    last_played = Clock::now();
    if (on_play_last) on_play_last();
  }
  void GridClick() override { ++clicks; }
  void ReadM3uPlaylist(const std::string& path) override { reader.ReadM3uPlaylist(path); }
  void ShowFileInfo() override { ++file_info_shown; }
  HWND MainWindow() const override { return main_window; }
  HWND GridWindow() const override { return grid; }
};

TEST_F(PlaylistExchangeTest, EnqueueHandsEveryFileOverInRowOrder) {
  Start("");
  tracks.AppendTrack("C:\\Music\\first.mp3");
  tracks.AppendTrack("Z:\\tmp\\My Music\\second one.mp3");
  tracks.AppendTrack("C:\\Music\\third.mp3");
  exchange.OnEnqueueInWinampClick();
  tracks.ClearTrackList();  // the job took its own copy of the paths
  exchange.WaitForWorker();
  EXPECT_FALSE(exchange.Running());
  // The end of the worker is not taken as proof that the player has logged the last file, so the
  // log is polled until three lines are there.
  ASSERT_TRUE(WaitFor([&] { return Logged("copydata").size() == 3; }));
  EXPECT_EQ(Logged("copydata"), Added({"C:\\Music\\first.mp3", "Z:\\tmp\\My Music\\second one.mp3",
                                       "C:\\Music\\third.mp3"}));
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(PlaylistExchangeTest, EnqueueOfAnEmptyListHandsOverNothing) {
  Start("");
  exchange.OnEnqueueInWinampClick();
  exchange.WaitForWorker();
  Sleep(300);  // a start, had there been one, would have handed over by now
  EXPECT_EQ(Logged("copydata"), Strings{});
}

TEST_F(PlaylistExchangeTest, EnqueueStopsAtAFailingStartSilently) {
  Start("");
  // The refused file stands in the middle: the first file shows that those before it go through,
  // and the absence of the third shows that the job ends there instead of skipping one.
  tracks.AppendTrack("C:\\Music\\first.mp3");
  tracks.AppendTrack("C:\\Music\\bad\".mp3");  // refused: a double quote
  tracks.AppendTrack("C:\\Music\\third.mp3");
  exchange.OnEnqueueInWinampClick();
  exchange.WaitForWorker();
  ASSERT_TRUE(WaitFor([&] { return !Logged("copydata").empty(); }));
  // The first line is already there; the pause gives a wrongly started third file time to show up.
  Sleep(300);
  EXPECT_EQ(Logged("copydata"), Added({"C:\\Music\\first.mp3"}));
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(PlaylistExchangeTest, WithoutTheProgramFileNothingStarts) {
  // WinampPath() returns this field on every call, so the change takes effect without building the
  // exchange again.
  program = folder / "missing\\winamp.exe";
  FiveRows();
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  exchange.OnEnqueueInWinampClick();
  EXPECT_FALSE(exchange.Running());
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  exchange.OnAddSelectedFilesToWinampClick();
  // The two commands warn differently: enqueue uses the application's title and no icon, while
  // adding the selection uses the "Error" caption and a warning icon. The row then still being 1
  // shows that a refused add does not move down.
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<ui::MessageBoxArgs>{
                {"Winamp not found.", AppTitle, ui::MessageIcon::None, ui::MessageButtons::Ok},
                kNotFoundForAdd}));
  EXPECT_EQ(PlayerWindow(), nullptr);
  EXPECT_EQ(tracks.Row(), 1);
}

TEST_F(PlaylistExchangeTest, InsOnOneRowMovesDownAndOnARangeStaysPut) {
  Start("");
  FiveRows();
  tracks.SetCurrentRow(3);
  // Placing the row may itself have run the click hook, so the count starts after it.
  clicks = 0;
  exchange.OnAddSelectedFilesToWinampClick();
  EXPECT_EQ(tracks.Row(), 4);
  EXPECT_EQ(clicks, 1);  // the move ran the grid's click reaction
  exchange.OnAddSelectedFilesToWinampClick();
  EXPECT_EQ(tracks.Row(), 5);
  ASSERT_TRUE(WaitFor([&] { return Logged("copydata").size() == 2; }));
  // The row moves after the file is taken: the first press hands over row 3 and goes to 4, the
  // second hands over row 4 and goes to 5. Row 5 itself is not sent.
  EXPECT_EQ(Logged("copydata"), Added({Path(3), Path(4)}));

  // Safe to clear here because both earlier lines have been seen; a late one would otherwise be
  // counted with the range below.
  ClearLog();
  tracks.SetCurrentRow(3);
  tracks.SetSelection(3, 5);
  clicks = 0;
  exchange.OnAddSelectedFilesToWinampClick();
  EXPECT_EQ(tracks.Row(), 3);
  EXPECT_EQ(clicks, 0);
  ASSERT_TRUE(WaitFor([&] { return Logged("copydata").size() == 3; }));
  EXPECT_EQ(Logged("copydata"), Added({Path(3), Path(4), Path(5)}));

  // The spare row alone: nothing to hand over, and the row stays.
  ClearLog();
  tracks.SetCurrentRow(6);
  exchange.OnAddSelectedFilesToWinampClick();
  EXPECT_EQ(tracks.Row(), 6);
  // Nothing can be waited for when nothing should come, so a fixed pause has to do.
  Sleep(300);
  EXPECT_EQ(Logged("copydata"), Strings{});
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(PlaylistExchangeTest, InsOverManyRowsKeepsTheWindowResponsive) {
  // Each file takes the player 300 ms to take over.
  Start("/slowadd 300");
  FiveRows();
  tracks.SetSelection(1, 5);
  // Static because the timer callback is a plain function pointer, so its lambda cannot capture a
  // local. It keeps its value between runs of the test and is therefore set to 0 each time.
  static int ticks;
  ticks = 0;
  // A timer without a window posts to this thread, and its callback runs when the message is
  // dispatched. So ticks grows only while messages are being handled, which is what the test
  // measures.
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) { ++ticks; });
  exchange.OnAddSelectedFilesToWinampClick();
  // The command returns before the files are handed over...
  EXPECT_LT(Logged("copydata").size(), 5u);
  // ... and they arrive in row order while the window handles its messages.
  int ticks_before_the_last = -1;
  EXPECT_TRUE(PumpUntil(
      [&] {
        // The tick count is noted each time fewer than five files are logged, so it ends as the
        // count last seen before the fifth. A blocked window would leave it at 0, and it stays -1
        // if all five were there at the first look.
        if (Logged("copydata").size() == 5) return true;
        ticks_before_the_last = ticks;
        return false;
      },
      std::chrono::seconds(10)));
  // The timer has no window, so it is ended by the identifier SetTimer returned.
  KillTimer(nullptr, timer);
  EXPECT_GT(ticks_before_the_last, 0);
  EXPECT_EQ(Logged("copydata"), Added({Path(1), Path(2), Path(3), Path(4), Path(5)}));
  EXPECT_EQ(tracks.Row(), 1);
  exchange.WaitForWorker();
  EXPECT_FALSE(exchange.Running());
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(PlaylistExchangeTest, InsWhileFilesAreStillHandedOverQueuesBehindThem) {
  // At 200 ms a file the first three take about 0.6 s, so the presses that follow come while the
  // worker is still busy.
  Start("/slowadd 200");
  FiveRows();
  tracks.SetSelection(1, 3);
  exchange.OnAddSelectedFilesToWinampClick();
  // Repeated presses on one row go on down the list at once.
  tracks.SetCurrentRow(4);
  exchange.OnAddSelectedFilesToWinampClick();
  EXPECT_EQ(tracks.Row(), 5);
  exchange.OnAddSelectedFilesToWinampClick();
  EXPECT_EQ(tracks.Row(), 6);
  exchange.OnAddSelectedFilesToWinampClick();  // the spare row: nothing
  EXPECT_EQ(tracks.Row(), 6);
  // The log is read straight after this without polling: for these files the worker's end has to
  // mean that the player has taken them over. The order 1 to 5 shows that later presses join the
  // end of the queue.
  exchange.WaitForWorker();
  EXPECT_EQ(Logged("copydata"), Added({Path(1), Path(2), Path(3), Path(4), Path(5)}));
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(PlaylistExchangeTest, InsEndsAtAFailingStartWithItsMessage) {
  Start("");
  tracks.AppendTrack(Path(1));
  tracks.AppendTrack("C:\\Music\\bad\".mp3");
  tracks.AppendTrack(Path(3));
  tracks.AppendTrack(Path(4));
  // The range covers the good file, the refused one and row 3; row 4 is left for the later
  // command.
  tracks.SetSelection(1, 3);
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  exchange.OnAddSelectedFilesToWinampClick();
  // A later command hands its own files over.
  tracks.SetCurrentRow(4);
  exchange.OnAddSelectedFilesToWinampClick();
  // The test runs no message loop of its own, so the error box must have been shown by the time
  // this returns.
  exchange.WaitForWorker();
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(
      dialogs.Messages()[0],
      (ui::MessageBoxArgs{
          "Cannot add the file to Winamp: its path contains a double quote.\rC:\\Music\\bad\".mp3.",
          AppTitle, ui::MessageIcon::Error, ui::MessageButtons::Ok}));
  // Row 3 is missing because the refusal ended its command, while row 4 arrives because a failure
  // does not carry over to the next command.
  EXPECT_EQ(Logged("copydata"), Added({Path(1), Path(4)}));
}

TEST_F(PlaylistExchangeTest, DoubleClickPlaysTheFilesEntry) {
  Start("/add " + Path(1) + " /add " + Path(2) + " /add " + Path(3) + " /add " + Path(4));
  FiveRows();
  tracks.SetCurrentRow(4);
  Winamp().WinampWritePlaylist();  // the double-click needs a playlist file to start from
  clicks = 0;
  // Writing the playlist above was itself a query, so the log is emptied for the exact comparison
  // below.
  ClearLog();
  exchange.OnGridDoubleClick();
  // Query 121 takes the entry counted from 0, so row 4's file, the fourth entry, gives "query 121
  // 3", while WinampListPos() counts from 1 and returns 4. The log is read before the play state
  // is polled, because polling adds queries of its own.
  EXPECT_EQ(Logged("query"), (Strings{"query 120 0", "query 121 3", "query 124 0", "query 104 0"}));
  EXPECT_TRUE(WaitFor([&] { return Winamp().WinampPlayState() == kWinampPlaying; }));
  EXPECT_EQ(Winamp().WinampListPos(), 4);
  EXPECT_EQ(Logged("copydata"), Strings{});
  EXPECT_EQ(plays_last, 0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PlaylistExchangeTest, DoubleClickWaitsForALongPlaylistToBeWritten) {
  // The player takes 1.5 s to write its playlist file, half written
  // meanwhile; the file on disk does not hold row 3's file yet.
  Start("/slowwrite 1500 /add " + Path(1) + " /add " + Path(2));
  FiveRows();
  Winamp().WinampWritePlaylist();
  // Added after the playlist was written, so that just the player knows of the third entry; the
  // file on disk still ends at the second.
  WinampAddFile(program, Path(3));
  // The double-click makes the player write its playlist again, and that one has to contain the
  // new entry already.
  ASSERT_TRUE(WaitFor([&] { return Winamp().WinampListLength() == 3; }));
  tracks.SetCurrentRow(3);
  ClearLog();
  exchange.OnGridDoubleClick();
  // Its entry is played; the file is not handed over a second time.
  EXPECT_EQ(Logged("query"), (Strings{"query 120 0", "query 121 2", "query 124 0", "query 104 0"}));
  EXPECT_TRUE(WaitFor([&] { return Winamp().WinampPlayState() == kWinampPlaying; }));
  EXPECT_EQ(Winamp().WinampListPos(), 3);
  // Had the half-written file been read, row 3 would have counted as missing and been added again,
  // giving 4 entries.
  EXPECT_EQ(Winamp().WinampListLength(), 3);
  EXPECT_EQ(Logged("copydata"), Strings{});
  EXPECT_EQ(plays_last, 0);
}

TEST_F(PlaylistExchangeTest, DoubleClickAddsAFileNotInThePlaylistThenPlaysTheLast) {
  // The playlist holds row 2's file with other letter case: that is no match.
  Start("/add " + Path(1) + " /add C:\\MUSIC\\2.MP3");
  FiveRows();
  tracks.SetCurrentRow(2);
  Winamp().WinampWritePlaylist();
  clicks = 0;
  ClearLog();
  // The window keeps handling its messages during the wait: a timer's ticks
  // are dispatched before the last entry is played.
  static int ticks;
  ticks = 0;
  int ticks_at_play = -1;
  // Stays at -1 if PlayLast() is not called. Above 0, it shows that timer messages were dispatched
  // between the double-click and the play.
  on_play_last = [&] { ticks_at_play = ticks; };
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) { ++ticks; });
  const auto start = Clock::now();
  exchange.OnGridDoubleClick();
  KillTimer(nullptr, timer);
  EXPECT_EQ(plays_last, 1);
  // The added file needs time to reach the player before the last entry can be it, so PlayLast()
  // must come at least 330 ms after the double-click.
  EXPECT_GE(last_played - start, std::chrono::milliseconds(330));
  EXPECT_GT(ticks_at_play, 0);
  EXPECT_EQ(clicks, 1);
  ASSERT_TRUE(WaitFor([&] { return Logged("copydata").size() == 1; }));
  EXPECT_EQ(Logged("copydata"), Added({Path(2)}));
  EXPECT_EQ(Winamp().WinampListLength(), 3);
  // Just the first query is compared, since the queries that follow, including those the checks
  // above make, are not the subject here.
  EXPECT_EQ(Logged("query").front(), "query 120 0");
}

TEST_F(PlaylistExchangeTest, DoubleClickWithoutTheProgramFileShowsTheSystemText) {
  Start("/add " + Path(1));
  Winamp().WinampWritePlaylist();
  FiveRows();
  // Row 2 is not in the playlist written above, so the double-click has to start the program to
  // add it, and that start is what fails.
  tracks.SetCurrentRow(2);
  // Windows does not delete the file of a running program, so the player ends before the deletion.
  EndPlayers();  // its winamp.m3u stays behind
  DeleteFileA(program.c_str());
  clicks = 0;
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  exchange.OnGridDoubleClick();
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0],
            (ui::MessageBoxArgs{WithFullStop(SystemErrorText(ERROR_FILE_NOT_FOUND)), AppTitle,
                                ui::MessageIcon::Error, ui::MessageButtons::Ok}));
  // The failure ends the command before the last entry is played and before the grid's click
  // reaction.
  EXPECT_EQ(plays_last, 0);
  EXPECT_EQ(clicks, 0);
}

TEST_F(PlaylistExchangeTest, DoubleClickWithoutPlayingCases) {
  Start("/add " + Path(1));
  Winamp().WinampWritePlaylist();
  FiveRows();
  tracks.SetCurrentRow(1);
  // The first three values after the name are what the exchange is given; clicks and file_info are
  // the counts expected afterwards.
  struct Case {
    const char* name;
    bool option;
    int pointer_y;
    int row;
    bool delete_program_playlist;
    int clicks;
    int file_info;
  };
  // The header test: window top 0, grid top 10, header height H: up to
  // 10 + H + 45 is the header.
  RECT header{};
  GetWindowRect(ListView_GetHeader(grid), &header);
  RECT window{};
  GetWindowRect(main_window, &window);
  // The last pointer position that still counts as header. With the window's top at 0 and a header
  // 24 pixels high this is 0 + 10 + 24 + 45 = 79, so 79 is the header and 80 is already a row.
  const int header_end = window.top + 10 + (header.bottom - header.top) + 45;
  // The case without a playlist file comes last because it ends the player and deletes the file,
  // which the others are meant to have.
  const Case cases[] = {
      {"option off shows File Info", false, 300, 1, false, 1, 1},
      {"click on the header", true, header_end, 1, false, 1, 0},
      {"empty path of the spare row", true, 300, 6, false, 1, 0},
      {"no playlist file: nothing at all", true, 300, 1, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double_click_plays = c.option;
    pointer = c.pointer_y;
    tracks.SetCurrentRow(c.row);
    if (c.delete_program_playlist) {
      EndPlayers();
      DeleteFileA((folder / "winamp.m3u").c_str());
    }
    // Reset after SetCurrentRow(), whose own click reaction must not be counted.
    clicks = file_info_shown = 0;
    ClearLog();
    exchange.OnGridDoubleClick();
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(file_info_shown, c.file_info);
    // In none of the cases is the player asked anything, not even to write its playlist.
    EXPECT_EQ(Logged("query"), Strings{});
    EXPECT_EQ(plays_last, 0);
  }
  // Just below the header the row is played.
  double_click_plays = true;
  pointer = header_end + 1;
  // The last case removed both the player and its playlist file, so both are set up again before
  // the row is played.
  Start("/add " + Path(1));
  tracks.SetCurrentRow(1);
  Winamp().WinampWritePlaylist();
  ClearLog();
  exchange.OnGridDoubleClick();
  // The first query writes the playlist and the second picks the entry: row 1 is entry 0.
  EXPECT_EQ(Logged("query").at(1), "query 121 0");
}

TEST_F(PlaylistExchangeTest, GetPlaylistReadsWhatAStoppedWinampLeftBehind) {
  const std::string one = folder.Write("music\\one.mp3", SilentFrames(2));
  const std::string two = folder.Write("music\\two.mp3", SilentFrames(2));
  // Written by hand into the program's folder, where a player would leave it; no player runs
  // during this test.
  folder.Write("winamp.m3u", "#EXTM3U\r\n" + one + "\r\n" + two + "\r\n");
  tracks.AppendTrack("C:\\before.mp3");
  ASSERT_EQ(PlayerWindow(), nullptr);
  exchange.OnImportWinampPlaylistClick();
  // The import appends: the row already there stays first, and the two entries become rows 2 and
  // 3, giving 3 files.
  EXPECT_EQ(tracks.FileCount(), 3);
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 2), one);
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 3), two);
  EXPECT_EQ(status, "3 files in list.");
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(PlaylistExchangeTest, GetPlaylistAsksARunningWinampToWriteIt) {
  const std::string one = folder.Write("music\\one.mp3", SilentFrames(2));
  Start("/add " + one);
  exchange.OnImportWinampPlaylistClick();
  // The fixture's Start() does not write a playlist, so the imported row must come from the file
  // this one query made the player write.
  EXPECT_EQ(Logged("query"), Strings{"query 120 0"});
  EXPECT_EQ(tracks.FileCount(), 1);
  EXPECT_EQ(tracks.Cell(kFilenameColumn, 1), one);
}

TEST_F(PlaylistExchangeTest, GetPlaylistWithoutThePlaylistFile) {
  // The program file does exist in the folder; it is the missing winamp.m3u that brings up the
  // message.
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  exchange.OnImportWinampPlaylistClick();
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<ui::MessageBoxArgs>{
                {"Winamp not found!", "Error", ui::MessageIcon::Warning, ui::MessageButtons::Ok}}));
  EXPECT_EQ(tracks.FileCount(), 0);
}

TEST_F(PlaylistExchangeTest, FindWinampLowerCasesTheChosenPathAndCancelKeepsIt) {
  dialogs.ChooseOpen("C:\\Program Files\\Winamp\\Winamp.exe");
  exchange.OnFindWinampClick();
  EXPECT_EQ(setting_path, "c:\\program files\\winamp\\winamp.exe");
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(dialogs.OpenDialogs().size(), 1u);
  EXPECT_EQ(dialogs.OpenDialogs()[0].filter, "Winamp.exe|winamp.exe");

  // A marker value: if it is still there afterwards, neither the cancelled dialog nor the empty
  // choice has called the setter.
  setting_path = "kept";
  dialogs.CancelOpen();
  exchange.OnFindWinampClick();
  dialogs.ChooseOpen("");
  exchange.OnFindWinampClick();
  EXPECT_EQ(setting_path, "kept");
  // One click from each of the three commands, so the grid's reaction runs after a cancelled
  // dialog too.
  EXPECT_EQ(clicks, 3);
  // The last chosen name is offered again.
  EXPECT_EQ(dialogs.OpenDialogs()[1].file_name, "C:\\Program Files\\Winamp\\Winamp.exe");
}

// The main window wired as the program wires it: closing while an enqueue
// job runs waits for it, so that every file still reaches the player.
TEST(EnqueueAtClosing, ClosingTheMainWindowWaitsForTheJob) {
  // A key of its own keeps the form's settings apart from those of the real program. It is deleted
  // first as well, in case an earlier run ended before its cleanup.
  const char kKey[] = "SOFTWARE\\Tarvolin\\EnqueueClosingTest";
  DeleteRegistryTree(kKey);
  EndPlayers();
  TempFolder folder;
  const std::string program = folder / "winamp.exe";
  CopyFileA(FakeampBesideUs().c_str(), program.c_str(), FALSE);
  ASSERT_TRUE(testing::StartPlayer(program, ""));
  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scoped(dialogs);
  Strings paths;
  {
    MainForm main;
    main.Create(kKey);
    // WinAmpPath, kept in lower case.
    ControlIn<ui::Edit>(main, OptionsPage::kWinampPathBox).SetText(program);
    for (int i = 1; i <= 6; ++i) {
      paths.push_back("C:\\Music\\" + std::to_string(i) + ".mp3");
      main.Tracks().AppendTrack(paths.back());
    }
    // Ctrl+Ins on the grid is the enqueue command, reached through the form's own key handling
    // instead of a direct call.
    ui::Application::DeliverKey(ControlWindow(main.Handle(), MainForm::kTrackGrid), VK_INSERT,
                                {.ctrl = true});
    // There is no wait in the test before this, so the job may have most of its six files still to
    // start when the form closes.
    main.Close();
    EXPECT_EQ(main.Handle(), nullptr);
    EXPECT_FALSE(main.WinampJobRunning());
  }
  Strings added;
  for (const std::string& path : paths) added.push_back("copydata " + path);
  // The whole list is compared on each poll, so a file that is missing, doubled or out of order
  // fails the test once the time is up.
  EXPECT_TRUE(WaitFor([&] {
    Strings logged;
    std::istringstream in(ReadShared(folder / "fakeamp.log"));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind("copydata ", 0) == 0) logged.push_back(line);
    }
    return logged == added;
  }));
  EXPECT_TRUE(dialogs.Messages().empty());
  // The player runs from the temporary folder and logs into it, so it ends before that folder is
  // removed at the end of the test.
  EndPlayers();
  DeleteRegistryTree(kKey);
}

// The same for the files of Ins still being handed over, with a refused
// file whose message comes while the window closes.
TEST(AddFilesAtClosing, ClosingTheMainWindowWaitsForTheFilesAndTheirMessage) {
  const char kKey[] = "SOFTWARE\\Tarvolin\\AddFilesClosingTest";
  DeleteRegistryTree(kKey);
  EndPlayers();
  TempFolder folder;
  const std::string program = folder / "winamp.exe";
  CopyFileA(FakeampBesideUs().c_str(), program.c_str(), FALSE);
  ASSERT_TRUE(testing::StartPlayer(program, "/slowadd 200"));
  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scoped(dialogs);
  // The refused path is fourth: three files must go through before it, and the fifth must not
  // follow.
  const Strings paths = {"C:\\Music\\1.mp3", "C:\\Music\\2.mp3", "C:\\Music\\3.mp3",
                         "C:\\Music\\bad\".mp3", "C:\\Music\\5.mp3"};
  {
    MainForm main;
    main.Create(kKey);
    ControlIn<ui::Edit>(main, OptionsPage::kWinampPathBox).SetText(program);
    for (const std::string& path : paths) main.Tracks().AppendTrack(path);
    main.Tracks().SetSelection(1, 5);
    // The answer is queued before the key, since the message comes up while the form closes, when
    // the test can no longer step in.
    dialogs.AnswerMessage(ui::MessageResult::Ok);
    ui::Application::DeliverKey(ControlWindow(main.Handle(), MainForm::kTrackGrid), VK_INSERT, {});
    // Three good files at 200 ms each keep the job busy for about 0.6 s, so it is still running
    // right after the key.
    EXPECT_TRUE(main.WinampJobRunning());
    main.Close();
    EXPECT_EQ(main.Handle(), nullptr);
    EXPECT_FALSE(main.WinampJobRunning());
  }
  // Read once, without polling: when Close() has returned, the player must already have taken over
  // the files.
  Strings logged;
  std::istringstream in(ReadShared(folder / "fakeamp.log"));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("copydata ", 0) == 0) logged.push_back(line);
  }
  EXPECT_EQ(logged,
            (Strings{"copydata " + paths[0], "copydata " + paths[1], "copydata " + paths[2]}));
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0].text,
            "Cannot add the file to Winamp: its path contains a double quote.\r" + paths[3] + ".");
  EndPlayers();
  DeleteRegistryTree(kKey);
}

}  // namespace
}  // namespace tarvolin
