// The player panel against the stand-in player (fakeamp.exe, built beside
// this program) over real window messages: the panel's texts, the hints,
// the buttons in each play state, the click on the panel, and a player that
// stops answering.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tags/id3v1.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"
#include "tests/winamp/stand_in_player.h"
#include "winamp/player_panel.h"
#include "winamp/ui/player_panel.h"
#include "winamp/ui/win32_winamp_transport.h"
#include "winamp/winamp_control.h"

namespace tarvolin {
namespace {

using testing::EndPlayers;
using testing::FakeampBesideUs;
using testing::PlayerWindow;
using testing::ReadShared;
using testing::TempFolder;
using ui::MessageBoxArgs;
using ui::MessageButtons;
using ui::MessageIcon;
using Strings = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

// Handles this thread's messages (timers included) until done() holds or
// the time is up.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  for (auto end = Clock::now() + limit; Clock::now() < end;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (done()) return true;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
  return done();
}

bool WaitFor(const std::function<bool()>& done) { return PumpUntil(done, std::chrono::seconds(3)); }

// An ID3v2.3 tag with artist and title frames.
std::string Id3v2ArtistTitle(const std::string& artist, const std::string& title) {
  return testing::Id3v2TextTag(3, {{"TPE1", 0, artist}, {"TIT2", 0, title}});
}

class Host : public ui::Window {
 public:
  Host() {
    // Hidden: under Wine a shown top-level window takes seconds to destroy.
    CreateOwn({.class_name = "TarvolinPlayerPanelTestHost",
               .style = WS_OVERLAPPEDWINDOW,
               .bounds = {0, 0, 640, 480}});
  }
};

class PlayerPanelTest : public ::testing::Test, public PlayerPanelContext {
 protected:
  PlayerPanelTest() {
    EndPlayers();
    program = folder / "winamp.exe";
    CopyFileA(FakeampBesideUs().c_str(), program.c_str(), FALSE);
    winamp_path = program;
    now_playing_panel.Create({.parent = host.Handle(), .bounds = {0, 0, 640, 23}});
    const int lefts[7] = {344, 376, 405, 434, 463, 492, 520};
    for (int i = 0; i < 7; ++i)
      buttons[i].Create(
          {.parent = now_playing_panel.Handle(), .bounds = {lefts[i], 3, 25, 16}, .flat = true});
    status.Create({.parent = host.Handle(), .panels = 3});
    tracks.WriteHeader();
    tagged =
        folder.Write("Music\\x.mp3", Id3v2ArtistTitle("Foo", "Bar") + testing::SilentFrames(2));
    v1 = folder.Write("Music\\v1.mp3",
                      testing::SilentFrames(2) + testing::MakeTrailer({.title = "Song"}));
    plain = folder.Write("Music\\plain.mp3", testing::SilentFrames(2));
  }
  ~PlayerPanelTest() override { EndPlayers(); }

  void Start(const std::string& arguments) {
    ASSERT_TRUE(testing::StartPlayer(program, arguments));
    // A player that has run before has its playlist file in its folder.
    if (arguments.rfind("/hang", 0) != 0) control.WinampWritePlaylist();
  }
  static std::string Add(const std::string& path) { return "/add \"" + path + "\" "; }

  // Every message the player got since the log was last cleared.
  Strings Log() const { return testing::LogLines(ReadShared(folder / "fakeamp.log")); }
  // The commands among them.
  Strings Commands() const {
    Strings kept;
    for (const std::string& line : Log())
      if (line.rfind("command ", 0) == 0) kept.push_back(line);
    return kept;
  }
  void ClearLog() const { DeleteFileA((folder / "fakeamp.log").c_str()); }
  bool WaitForState(int state) {
    return WaitFor([&] { return control.WinampPlayState() == state; });
  }
  std::string Caption() const { return now_playing_panel.Text(); }
  void MoveMouseOver(int button, int x = 5) {
    SendMessageA(buttons[button].Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, 5));
  }

  TempFolder folder;
  std::string program, winamp_path, tagged, v1, plain;
  Host host;
  ui::Panel now_playing_panel;
  ui::SpeedButton buttons[7];
  ui::StatusBar status;
  TrackList tracks;
  int grid_clicks = 0;
  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scoped_dialogs{dialogs};
  // The main window, as the panel sees it.
  ui::Panel& NowPlayingPanel() override { return now_playing_panel; }
  std::array<ui::SpeedButton*, 7> PlayerButtons() override {
    return {&buttons[0], &buttons[1], &buttons[2], &buttons[3],
            &buttons[4], &buttons[5], &buttons[6]};
  }
  ui::StatusBar& Status() override { return status; }
  std::string WinampPath() const override { return winamp_path; }
  void GridClick() override { ++grid_clicks; }
  PlayerPanel panel{tracks, *this};
  Win32WinampTransport transport;
  WinampControl control{transport};
};

enum { kFirst, kPrevious, kPlay, kPause, kStop, kNext, kLast };

TEST_F(PlayerPanelTest, WithoutWinampTheRefreshShowsTheNotRunningTextAndTheClock) {
  EXPECT_EQ(Caption(), "");  // nothing before the first refresh
  panel.IdleRefresh();
  EXPECT_EQ(panel.NowPlaying(), "WinAmp control. Click Play button >");
  EXPECT_EQ(Caption(), "       WinAmp control. Click Play button >");
  SYSTEMTIME now;
  GetLocalTime(&now);
  char weekday[80];
  GetDateFormatA(LOCALE_USER_DEFAULT, 0, &now, "dddd", weekday, sizeof weekday);
  const std::string clock = status.PanelText(kClockPanel);
  EXPECT_EQ(clock.rfind(std::string(weekday) + ", ", 0), 0u) << clock;
  EXPECT_NE(clock.find("  "), std::string::npos) << clock;
  EXPECT_EQ(status.PanelText(0), "");
  EXPECT_EQ(status.PanelText(1), "");

  // The buttons but play do nothing, and the built hints keep their text.
  panel.Start();
  buttons[kNext].SetHint("Next track: old");
  for (int b : {kFirst, kPrevious, kPause, kStop, kNext, kLast}) buttons[b].Click();
  MoveMouseOver(kNext);
  EXPECT_EQ(buttons[kNext].Hint(), "Next track: old");
  EXPECT_EQ(PlayerWindow(), nullptr);
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(PlayerPanelTest, EntryTextsFollowTheTagsAndTheTrackList) {
  const std::string missing = folder / "Music\\gone.mp3";
  Start(Add(tagged) + Add(v1) + Add(plain) + Add("C:\\Music\\y.ogg") + Add(missing));
  for (const std::string& path : {v1, plain, plain, tagged}) tracks.AppendTrack(path);
  ASSERT_EQ(tracks.Cell(1, 4), tagged);

  panel.IdleRefresh();
  EXPECT_EQ(Caption(), "       1 (4). Foo - Bar");
  struct Case {
    int n;
    std::string text;
  };
  const std::vector<Case> cases = {
      {1, "1 (4). Foo - Bar"},
      {2, "2 (1). Unknown Artist - Song"},
      {3, "3. plain.mp3"},  // no tags: the file name, though it is in the list
      {4, "Playlist is empty"},
      {5, ""},  // the file is gone
      {6, ""},  // beyond the end: the last entry
  };
  for (const Case& c : cases) EXPECT_EQ(panel.WinampEntryText(c.n), c.text) << "n = " << c.n;

  tracks.RemoveRows(4, 4);
  EXPECT_EQ(panel.WinampEntryText(1), "1. Foo - Bar");
  control.WinampPlayTrack(5);
  panel.IdleRefresh();
  EXPECT_EQ(Caption(), "       ");
}

TEST_F(PlayerPanelTest, AnUnreadableTrailerShowsTheFileName) {
  const std::string short_file = folder.Write("Music\\short.mp3", std::string(100, '\xFF'));
  Start(Add(short_file) + Add(plain));
  struct Case {
    const char* name;
    int entry;
    bool fail_trailer_read;
    std::string text;
  };
  const Case cases[] = {
      {"shorter than a trailer", 1, false, "1. short.mp3"},
      // Reads through the binding: the playlist, the ID3v2 header, the trailer.
      {"the trailer's read fails", 2, true, "2. plain.mp3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaultyFileSystem faulty(Files());
    if (c.fail_trailer_read) faulty.Inject({FaultOp::kRead, /*skip=*/2});
    ScopedFileSystem scope(faulty);
    EXPECT_EQ(panel.WinampEntryText(c.entry), c.text);
    EXPECT_TRUE(faulty.AllFired());
  }
}

TEST_F(PlayerPanelTest, EmptyPlaylistAndMissingPlaylistFile) {
  Start("");
  panel.IdleRefresh();
  EXPECT_EQ(Caption(), "       Playlist is empty");

  // The setting names another folder than the running player's.
  winamp_path = folder / "Other\\winamp.exe";
  panel.IdleRefresh();
  EXPECT_EQ(Caption(), "       WinAmp not found...");
  panel.Start();
  MoveMouseOver(kLast);
  EXPECT_EQ(buttons[kLast].Hint(), "Last track: WinAmp not found...");
}

TEST_F(PlayerPanelTest, HintsWrapAroundAtTheEndsOfThePlaylist) {
  Start(Add(tagged) + Add(v1) + Add(plain));
  panel.Start();
  EXPECT_EQ(buttons[kPlay].Hint(), "Play");
  EXPECT_EQ(buttons[kPause].Hint(), "Pause");
  EXPECT_EQ(buttons[kStop].Hint(), "Stop");
  for (int b : {kFirst, kPrevious, kNext, kLast}) EXPECT_EQ(buttons[b].Hint(), "") << b;

  for (int b : {kFirst, kPrevious, kNext, kLast}) MoveMouseOver(b);
  EXPECT_EQ(buttons[kFirst].Hint(), "First track: 1. Foo - Bar");
  EXPECT_EQ(buttons[kPrevious].Hint(), "Previous track: 3. plain.mp3");
  EXPECT_EQ(buttons[kNext].Hint(), "Next track: 2. Unknown Artist - Song");
  EXPECT_EQ(buttons[kLast].Hint(), "Last track: 3. plain.mp3");

  control.WinampPlayTrack(3);
  ASSERT_TRUE(WaitFor([&] { return control.WinampListPos() == 3; }));
  MoveMouseOver(kPrevious);
  MoveMouseOver(kNext);
  EXPECT_EQ(buttons[kPrevious].Hint(), "Previous track: 2. Unknown Artist - Song");
  EXPECT_EQ(buttons[kNext].Hint(), "Next track: 1. Foo - Bar");

  // A player gone: the hints keep what they said.
  EndPlayers();
  MoveMouseOver(kNext);
  EXPECT_EQ(buttons[kNext].Hint(), "Next track: 1. Foo - Bar");
}

TEST_F(PlayerPanelTest, TheBuiltHintsShowOnScreen) {
  Start(Add(tagged) + Add(v1) + Add(plain));
  panel.Start();
  control.WinampPlayTrack(2);
  ASSERT_TRUE(WaitFor([&] { return control.WinampListPos() == 2; }));
  // Shown, so that the pointer can rest on a button and the tooltip come up.
  ShowWindow(host.Handle(), SW_SHOWNOACTIVATE);
  struct Case {
    int button;
    std::string hint;
  };
  const Case cases[] = {
      {kFirst, "First track: 1. Foo - Bar"},
      {kPrevious, "Previous track: 1. Foo - Bar"},
      {kNext, "Next track: 3. plain.mp3"},
      {kLast, "Last track: 3. plain.mp3"},
      {kPlay, "Play"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hint);
    // The pointer moves onto the button and rests there.
    RECT r{};
    GetWindowRect(buttons[c.button].Handle(), &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    for (int x = 4; x < 7; ++x) MoveMouseOver(c.button, x);
    EXPECT_TRUE(PumpUntil([&] { return !buttons[c.button].VisibleHint().empty(); },
                          std::chrono::seconds(3)));
    EXPECT_EQ(buttons[c.button].VisibleHint(), c.hint);
  }
  ShowWindow(host.Handle(), SW_HIDE);
}

TEST_F(PlayerPanelTest, PauseAndPlayInEachState) {
  Start(Add(tagged) + Add(v1) + Add(plain));
  panel.Start();

  // Pause on a stopped player starts it.
  ClearLog();
  buttons[kPause].Click();
  ASSERT_TRUE(WaitForState(kWinampPlaying));
  EXPECT_EQ(Commands(), (Strings{"command 40045"}));
  // Pause while playing pauses; pause while paused resumes.
  ClearLog();
  buttons[kPause].Click();
  ASSERT_TRUE(WaitForState(kWinampPaused));
  buttons[kPause].Click();
  ASSERT_TRUE(WaitForState(kWinampPlaying));
  EXPECT_EQ(Commands(), (Strings{"command 40046", "command 40046"}));
  // Play while playing starts the entry again: stop, then play.
  ClearLog();
  buttons[kPlay].Click();
  ASSERT_TRUE(WaitFor([&] { return Commands().size() == 2; }));
  EXPECT_EQ(Commands(), (Strings{"command 40047", "command 40045"}));
  EXPECT_TRUE(WaitForState(kWinampPlaying));
  // Play while paused resumes, without a stop.
  buttons[kPause].Click();
  ASSERT_TRUE(WaitForState(kWinampPaused));
  ClearLog();
  buttons[kPlay].Click();
  ASSERT_TRUE(WaitForState(kWinampPlaying));
  EXPECT_EQ(Commands(), (Strings{"command 40046"}));
  // Stop, then first / next / previous / last reach the player.
  ClearLog();
  buttons[kStop].Click();
  ASSERT_TRUE(WaitForState(kWinampStopped));
  buttons[kLast].Click();
  ASSERT_TRUE(WaitFor([&] { return control.WinampListPos() == 3; }));
  buttons[kPrevious].Click();
  ASSERT_TRUE(WaitFor([&] { return control.WinampListPos() == 2; }));
  buttons[kFirst].Click();
  ASSERT_TRUE(WaitFor([&] { return control.WinampListPos() == 1; }));
  buttons[kNext].Click();
  ASSERT_TRUE(WaitFor([&] { return control.WinampListPos() == 2; }));
  EXPECT_TRUE(WaitForState(kWinampPlaying));
}

TEST_F(PlayerPanelTest, PlayOnAPlayingWinampStopsItFirstAndPlaysAgainEveryTime) {
  Start(Add(tagged) + Add(v1) + Add(plain));
  panel.Start();
  buttons[kPause].Click();  // a stopped player starts
  ASSERT_TRUE(WaitForState(kWinampPlaying));
  // Rounds, because a stop handled after the play-state query shows only
  // now and then: that query still finds the entry playing, play is never
  // pressed, and the late stop ends the playing.
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    ClearLog();
    buttons[kPlay].Click();
    const Strings log = Log();
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(Strings(log.begin(), log.begin() + 5),
              (Strings{"query 0 0", "query 104 0", "command 40047", "query 124 0", "query 104 0"}));
    ASSERT_TRUE(WaitForState(kWinampPlaying));
    EXPECT_EQ(Commands(), (Strings{"command 40047", "command 40045"}));
  }
}

TEST_F(PlayerPanelTest, LastTrackOnAnEmptyPlaylistStartsNothing) {
  Start("");
  ClearLog();
  panel.OnLastTrackClick();
  ASSERT_TRUE(WaitFor([&] { return !Commands().empty(); }));
  Sleep(200);
  PumpUntil([] { return false; }, std::chrono::milliseconds(100));
  EXPECT_EQ(Commands(), (Strings{"command 40047"}));
  EXPECT_EQ(control.WinampPlayState(), kWinampStopped);
}

TEST_F(PlayerPanelTest, PlayWithoutWinampStartsItAndWaitsForItToPlay) {
  ASSERT_EQ(PlayerWindow(), nullptr);
  panel.Start();
  // Started without parameters, the stand-in player comes up with an empty
  // playlist; the wait goes on, with the window responsive, until a file
  // arrives and it plays.
  buttons[kPlay].Click();
  ASSERT_TRUE(WaitFor([] { return PlayerWindow() != nullptr; }));
  PumpUntil([] { return false; }, std::chrono::milliseconds(500));
  EXPECT_TRUE(panel.WaitingForWinamp());
  EXPECT_EQ(control.WinampPlayState(), kWinampStopped);
  WinampAddFile(program, tagged);
  EXPECT_TRUE(PumpUntil([&] { return !panel.WaitingForWinamp(); }, std::chrono::seconds(5)));
  EXPECT_EQ(control.WinampPlayState(), kWinampPlaying);
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(PlayerPanelTest, PlayGivesUpOnAStartedWinampWithNothingToPlay) {
  // Long enough for the stand-in player to come up on a busy machine: the
  // wait must end on a player that runs.
  panel.SetStartWait(std::chrono::milliseconds(3000));
  panel.Start();
  panel.OnPlayClick();
  ASSERT_TRUE(WaitFor([] { return PlayerWindow() != nullptr; }));
  // The wait ends without a message: the panel already says the playlist
  // is empty.
  EXPECT_TRUE(PumpUntil([&] { return !panel.WaitingForWinamp(); }, std::chrono::seconds(8)));
  EXPECT_EQ(control.WinampPlayState(), kWinampStopped);
  EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(PlayerPanelTest, PlayFailsWithTheShellsTextWhenTheProgramCannotRun) {
  winamp_path = folder.Write("Broken\\winamp.exe", "not a program");
  EXPECT_THROW(panel.OnPlayClick(), WinampError);
  EXPECT_FALSE(panel.WaitingForWinamp());
  EXPECT_EQ(PlayerWindow(), nullptr);
}

TEST_F(PlayerPanelTest, PlayWithoutWinampOrItsProgramFileWarns) {
  winamp_path = folder / "Nowhere\\winamp.exe";
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  panel.OnPlayClick();
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0],
            (MessageBoxArgs{"Cannot add files to Winamp.\rWinamp not found!", "Error",
                            MessageIcon::Warning, MessageButtons::Ok}));
  EXPECT_FALSE(panel.WaitingForWinamp());
  EXPECT_EQ(PlayerWindow(), nullptr);
}

TEST_F(PlayerPanelTest, ClickOnThePanelSelectsThePlayingFile) {
  for (int i = 1; i <= 20; ++i) tracks.AppendTrack(i == 12 ? tagged : plain + std::to_string(i));
  Start(Add(plain) + Add(tagged));
  panel.Start();
  control.WinampPlayTrack(2);
  ASSERT_TRUE(WaitFor([&] { return control.WinampListPos() == 2; }));
  now_playing_panel.OnClick();
  EXPECT_EQ(tracks.TopRow(), 12);
  EXPECT_EQ(tracks.Row(), 12);
  EXPECT_EQ(grid_clicks, 1);

  // A playing file that is not in the list changes nothing.
  control.WinampPlayTrack(1);
  ASSERT_TRUE(WaitFor([&] { return control.WinampListPos() == 1; }));
  tracks.SetTopRow(3);
  panel.OnNowPlayingClick();
  EXPECT_EQ(tracks.TopRow(), 3);
  EXPECT_EQ(tracks.Row(), 12);
  EXPECT_EQ(grid_clicks, 1);

  // No playlist file where the setting says: nothing at all is done.
  winamp_path = folder / "Other\\winamp.exe";
  ClearLog();
  panel.OnNowPlayingClick();
  EXPECT_EQ(ReadShared(folder / "fakeamp.log"), "");
}

TEST_F(PlayerPanelTest, TheTimerRefreshesWithinTwoSeconds) {
  Start(Add(tagged));
  panel.Start();
  EXPECT_TRUE(
      PumpUntil([&] { return Caption() == "       1. Foo - Bar"; }, std::chrono::seconds(3)))
      << Caption();
  EXPECT_NE(status.PanelText(kClockPanel), "");
}

TEST_F(PlayerPanelTest, AHungPlayerNeverFreezesTheRefresh) {
  // The player answers each query only after 3 s; the refresh gives up on
  // it after about one and shows it as not running.
  Start("/hang " + Add(tagged));
  auto started = Clock::now();
  panel.IdleRefresh();
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(2));
  EXPECT_EQ(Caption(), "       WinAmp control. Click Play button >");

  // The same through the timer, with the window's messages handled.
  now_playing_panel.SetText("");
  panel.Start();
  EXPECT_TRUE(PumpUntil([&] { return Caption() == "       WinAmp control. Click Play button >"; },
                        std::chrono::seconds(4)))
      << Caption();
}

}  // namespace
}  // namespace tarvolin
