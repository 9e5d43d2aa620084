// The Winamp operations over real window messages, against the stand-in
// player (fakeamp.exe, built beside this program), which logs what it gets.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "platform/win32_file_system.h"
#include "tests/support/win32_temp_folder.h"
#include "tests/winamp/stand_in_player.h"
#include "winamp/ui/win32_winamp_transport.h"
#include "winamp/winamp_control.h"

namespace tarvolin {
namespace {

using testing::EndPlayers;
using testing::FakeampBesideUs;
using testing::PlayerWindow;
using testing::ReadShared;
using testing::TempFolder;
const auto& WaitFor = testing::PollFor;
using Strings = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

class WinampLinkTest : public ::testing::Test {
 protected:
  WinampLinkTest() {
    EndPlayers();
    program = folder / "winamp.exe";
    CopyFileA(FakeampBesideUs().c_str(), program.c_str(), FALSE);
  }
  ~WinampLinkTest() override { EndPlayers(); }

  // Starts the player with the given arguments and waits for its window.
  void Start(const std::string& arguments) {
    ASSERT_TRUE(testing::StartPlayer(program, arguments));
  }

  Strings Log() const { return testing::LogLines(ReadShared(folder / "fakeamp.log")); }
  // The log's lines that begin with kind ("query", "command", "copydata").
  Strings Logged(const std::string& kind) const {
    Strings kept;
    for (const std::string& line : Log())
      if (line.rfind(kind + " ", 0) == 0) kept.push_back(line);
    return kept;
  }
  void ClearLog() const { DeleteFileA((folder / "fakeamp.log").c_str()); }
  // Waits until the player's state is as wanted (asking it, which it logs).
  bool WaitForState(int state) {
    return WaitFor([&] { return control.WinampPlayState() == state; });
  }

  TempFolder folder;
  std::string program;
  Win32WinampTransport transport;
  WinampControl control{transport};
};

TEST_F(WinampLinkTest, WithoutWinampQueriesAnswerZero) {
  ASSERT_EQ(PlayerWindow(), nullptr);
  EXPECT_FALSE(control.WinampRunning());
  EXPECT_EQ(control.WinampListPos(), 1);
  EXPECT_EQ(control.WinampListLength(), 0);
  EXPECT_EQ(control.WinampPlayState(), 0);
  control.WinampPlayTrack(1);  // reaches nobody, and must not fail
  control.WinampPlay();
}

TEST_F(WinampLinkTest, QueriesAndPlaylistFile) {
  Start("/add \"Z:\\tmp\\My Music\\a b.mp3\" /add C:\\two.mp3 /add C:\\three.mp3");
  EXPECT_TRUE(control.WinampRunning());
  EXPECT_EQ(control.WinampListLength(), 3);
  EXPECT_EQ(control.WinampListPos(), 1);
  EXPECT_EQ(control.WinampPlayState(), kWinampStopped);

  std::string playlist = WinampPlaylistFile(program);
  EXPECT_EQ(playlist, folder / "winamp.m3u");
  control.WinampWritePlaylist();  // the file is there once the query returns
  EXPECT_EQ(TempFolder::Read(playlist),
            "#EXTM3U\r\nZ:\\tmp\\My Music\\a b.mp3\r\nC:\\two.mp3\r\nC:\\three.mp3\r\n");
  EXPECT_EQ(Log(),
            (Strings{"query 0 0", "query 124 0", "query 125 0", "query 104 0", "query 120 0"}));
}

TEST_F(WinampLinkTest, ButtonsDriveThePlayer) {
  Start("/add C:\\1.mp3 /add C:\\2.mp3 /add C:\\3.mp3");
  control.WinampPlayTrack(2);
  // The stop is done before the queries; the posted play may come among
  // the queries that follow.
  EXPECT_EQ(Logged("query"), (Strings{"query 121 1", "query 124 0", "query 104 0"}));
  ASSERT_TRUE(WaitForState(kWinampPlaying));
  EXPECT_EQ(Logged("command"), (Strings{"command 40047", "command 40045"}));
  EXPECT_EQ(control.WinampListPos(), 2);

  ClearLog();
  control.WinampPause();
  ASSERT_TRUE(WaitForState(kWinampPaused));
  control.WinampPause();  // paused: sends nothing more
  control.WinampPlay();   // resumes
  ASSERT_TRUE(WaitForState(kWinampPlaying));
  control.WinampNext();
  ASSERT_TRUE(WaitFor([&] { return control.WinampListPos() == 3; }));
  control.WinampPrevious();
  ASSERT_TRUE(WaitFor([&] { return control.WinampListPos() == 2; }));
  control.WinampStop();
  ASSERT_TRUE(WaitForState(kWinampStopped));
  EXPECT_EQ(Logged("command"), (Strings{"command 40046", "command 40046", "command 40048",
                                        "command 40044", "command 40047"}));
}

TEST_F(WinampLinkTest, PlayTrackWhilePlayingStopsFirstAndPlaysTheNewEntry) {
  Start("/add C:\\1.mp3 /add C:\\2.mp3 /add C:\\3.mp3");
  control.WinampPlayTrack(1);
  ASSERT_TRUE(WaitForState(kWinampPlaying));
  // Rounds, because a stop handled after the play-state query showed only
  // now and then: that query found the old track playing, nothing was
  // started, and the late stop ended the playing.
  for (int round = 0; round < 12; ++round) {
    const int n = round % 3 + 1;
    SCOPED_TRACE(n);
    ClearLog();
    control.WinampPlayTrack(n);
    const Strings log = Log();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(Strings(log.begin(), log.begin() + 4),
              (Strings{"command 40047", "query 121 " + std::to_string(n - 1), "query 124 0",
                       "query 104 0"}));
    ASSERT_TRUE(WaitForState(kWinampPlaying));
    EXPECT_EQ(control.WinampListPos(), n);
  }
}

TEST_F(WinampLinkTest, PlayTrackOfAnEmptyPlaylistStartsNothing) {
  Start("");
  control.WinampPlayTrack(0);
  EXPECT_EQ(Log(), (Strings{"command 40047", "query 121 -1", "query 124 0"}));
  EXPECT_EQ(control.WinampPlayState(), kWinampStopped);
}

TEST_F(WinampLinkTest, UnansweredQueryCountsAsZeroAfterAboutASecond) {
  Start("/hang /add C:\\1.mp3");
  auto start = Clock::now();
  EXPECT_EQ(control.WinampListLength(), 0);
  auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  EXPECT_GE(waited.count(), 900);
  EXPECT_LT(waited.count(), 2500);
  EXPECT_EQ(Log(), Strings{"query 124 0"});  // it was delivered, just not answered
}

TEST_F(WinampLinkTest, WritingALongPlaylistIsWaitedFor) {
  // The player takes 2.5 s to write its playlist file and has it half
  // written meanwhile: longer than any other query may take.
  Start("/slowwrite 2500 /add C:\\1.mp3 /add C:\\2.mp3 /add C:\\3.mp3");
  control.WinampWritePlaylist();
  EXPECT_EQ(TempFolder::Read(folder / "winamp.m3u"),
            "#EXTM3U\r\nC:\\1.mp3\r\nC:\\2.mp3\r\nC:\\3.mp3\r\n");
}

TEST_F(WinampLinkTest, WritingThePlaylistGivesUpAtOnceOnAHungPlayer) {
  // The first query stops the player's message handling; once it has not
  // handled any for five seconds, the system counts it as hung, and the
  // long wait of the playlist query must not be spent on it.
  Start("/freeze /add C:\\1.mp3");
  const auto frozen = Clock::now();
  EXPECT_FALSE(control.WinampRunning());
  Sleep(static_cast<DWORD>(std::max<long long>(
      0,
      5500 -
          std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - frozen).count())));
  const auto start = Clock::now();
  control.WinampWritePlaylist();
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
}

TEST_F(WinampLinkTest, AddFileHandsThePathToTheRunningPlayer) {
  Start("/add C:\\1.mp3");
  const std::string added = TextFromUtf16(u"Z:\\tmp\\My Music\\Caf\u00E9 a b.mp3");
  WinampAddFile(program, added);
  ASSERT_TRUE(WaitFor([&] { return control.WinampListLength() == 2; }));
  // The player, a program of the system's legacy code page as Winamp 2.x
  // is, gets the path in that code page: the shell converts it.
  const std::string in_player = TextToCodePage(added, LegacyCodePage());
  ASSERT_NE(in_player.find("Caf\xE9 a b"), std::string::npos) << "the prefix's code page is 1252";
  EXPECT_EQ(Logged("copydata"), Strings{"copydata " + in_player});
  control.WinampWritePlaylist();
  EXPECT_EQ(TempFolder::Read(folder / "winamp.m3u"),
            "#EXTM3U\r\nC:\\1.mp3\r\n" + in_player + "\r\n");
  EXPECT_EQ(control.WinampPlayState(), kWinampStopped);  // adding never starts playback
}

TEST_F(WinampLinkTest, AddFileStartsThePlayerWhenNoneRuns) {
  WinampAddFile(program, "C:\\Music\\a b.mp3");
  ASSERT_TRUE(WaitFor([] { return PlayerWindow() != nullptr; }));
  EXPECT_EQ(control.WinampListLength(), 1);
  control.WinampWritePlaylist();
  EXPECT_EQ(TempFolder::Read(folder / "winamp.m3u"), "#EXTM3U\r\nC:\\Music\\a b.mp3\r\n");
}

TEST_F(WinampLinkTest, AddFileRefusesADoubleQuoteAndStartsNothing) {
  Start("/add C:\\1.mp3");
  const std::string path = "C:\\Music\\a.mp3\" /add \"C:\\b.mp3";
  try {
    WinampAddFile(program, path);
    ADD_FAILURE() << "accepted a path with a double quote";
  } catch (const WinampError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot add the file to Winamp: its path contains a double quote.\r" + path);
  }
  Sleep(300);  // a second instance, had one started, would have handed over by now
  EXPECT_EQ(control.WinampListLength(), 1);
  EXPECT_EQ(Logged("copydata"), Strings{});
}

TEST_F(WinampLinkTest, StartFailsWithTheSystemText) {
  const std::string missing = folder / "nothing here.exe";
  try {
    StartWinamp(missing, "");
    ADD_FAILURE() << "started a missing program";
  } catch (const WinampError& error) {
    EXPECT_EQ(std::string(error.what()), SystemErrorText(ERROR_FILE_NOT_FOUND));
  }
  EXPECT_EQ(PlayerWindow(), nullptr);
}

TEST_F(WinampLinkTest, StartRunsTheProgramWithoutParameters) {
  StartWinamp(program, "");
  ASSERT_TRUE(WaitFor([] { return PlayerWindow() != nullptr; }));
  EXPECT_TRUE(control.WinampRunning());
  EXPECT_EQ(control.WinampListLength(), 0);
}

}  // namespace
}  // namespace tarvolin
