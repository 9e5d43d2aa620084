// The message sequences of the Winamp operations, over a transport that
// records what is sent and answers from a script.
#include "winamp/winamp_control.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/text_codec.h"

namespace tarvolin {
namespace {

// Runs WinampControl without a player: this transport hands out one fixed window handle, writes
// down each message as a line of text and takes query answers from a table. A test sets answers
// and running first, then calls the operations, then compares sent and finds, so both the order of
// the messages and the number of window look-ups are checked. Messages must carry the handle that
// Find returned. The last tests need no transport and check the functions that build the playlist
// file's path and the parameters for adding a file.
class RecordingTransport : public WinampTransport {
 public:
  static constexpr uintptr_t kWindow = 0x5150;

  bool running = true;
  std::map<int32_t, int32_t> answers;  // by query code; others answer 0
  // One line for each message, in the order sent. A query gives its code and then its parameter,
  // so choosing track 3 reads "query 121 2".
  std::vector<std::string> sent;
  int finds = 0;

  uintptr_t Find() override {
    ++finds;
    return running ? kWindow : 0;
  }
  int32_t Query(uintptr_t window, intptr_t wparam, int32_t lparam) override {
    EXPECT_EQ(window, kWindow);
    sent.push_back("query " + std::to_string(lparam) + " " +
                   std::to_string(static_cast<long long>(wparam)));
    auto found = answers.find(lparam);
    return found == answers.end() ? 0 : found->second;
  }
  void Command(uintptr_t window, int id) override {
    EXPECT_EQ(window, kWindow);
    sent.push_back("command " + std::to_string(id));
  }
  void CommandAndWait(uintptr_t window, int id) override {
    EXPECT_EQ(window, kWindow);
    // The suffix keeps the waiting form apart from a plain command, so play-track cases fail if
    // the stop is sent without waiting.
    sent.push_back("command " + std::to_string(id) + ", waited");
  }
};

using Strings = std::vector<std::string>;

// The answers stay the same throughout a case, whatever commands it sends. In "play track 3 while
// still paused" the state is 3 even after the stop, so the play that follows must send 40046, not
// 40045.
struct SequenceCase {
  const char* name;
  std::map<int32_t, int32_t> answers;
  std::function<int(WinampControl&)> run;  // returns the operation's result, or 0
  Strings expected;
  int result;
};

TEST(WinampControlTest, EveryOperationSendsItsSequence) {
  // Adapts an operation without a result to the signature of run, so its cases expect 0. The inner
  // lambda copies operation, because the parameter is gone by the time the case runs.
  auto none = [](auto operation) {
    return [operation](WinampControl& c) {
      operation(c);
      return 0;
    };
  };
  // Play asks the length first and ends there when it is 0 or less. Otherwise the state decides: 0
  // sends 40045, 3 sends 40046, 1 and 2 send nothing. Play-track sends a waited stop, sets the
  // position to the track number minus one and then goes through the steps of play, so track 10 of
  // 2 gives "query 121 9" and still plays.
  const std::vector<SequenceCase> cases = {
      {"running",
       {{0, 0x5666}},
       [](WinampControl& c) { return int(c.WinampRunning()); },
       {"query 0 0"},
       1},
      {"running answers 0",
       {},
       [](WinampControl& c) { return int(c.WinampRunning()); },
       {"query 0 0"},
       0},
      {"play state",
       {{104, 3}},
       [](WinampControl& c) { return c.WinampPlayState(); },
       {"query 104 0"},
       3},
      {"list position counts from 1",
       {{125, 4}},
       [](WinampControl& c) { return c.WinampListPos(); },
       {"query 125 0"},
       5},
      {"list length",
       {{124, 7}},
       [](WinampControl& c) { return c.WinampListLength(); },
       {"query 124 0"},
       7},
      {"write playlist",
       {{120, 2}},
       none([](WinampControl& c) { c.WinampWritePlaylist(); }),
       {"query 120 0"},
       0},
      {"stop", {}, none([](WinampControl& c) { c.WinampStop(); }), {"command 40047"}, 0},
      {"stop and wait",
       {},
       none([](WinampControl& c) { c.WinampStopAndWait(); }),
       {"command 40047, waited"},
       0},
      {"previous", {}, none([](WinampControl& c) { c.WinampPrevious(); }), {"command 40044"}, 0},
      {"next", {}, none([](WinampControl& c) { c.WinampNext(); }), {"command 40048"}, 0},
      {"pause while playing",
       {{104, 1}},
       none([](WinampControl& c) { c.WinampPause(); }),
       {"query 104 0", "command 40046"},
       0},
      {"pause while stopped",
       {{104, 0}},
       none([](WinampControl& c) { c.WinampPause(); }),
       {"query 104 0"},
       0},
      {"pause while paused never resumes",
       {{104, 3}},
       none([](WinampControl& c) { c.WinampPause(); }),
       {"query 104 0"},
       0},
      {"play while stopped",
       {{124, 3}, {104, 0}},
       none([](WinampControl& c) { c.WinampPlay(); }),
       {"query 124 0", "query 104 0", "command 40045"},
       0},
      {"play while paused resumes",
       {{124, 3}, {104, 3}},
       none([](WinampControl& c) { c.WinampPlay(); }),
       {"query 124 0", "query 104 0", "command 40046"},
       0},
      {"play while playing",
       {{124, 3}, {104, 1}},
       none([](WinampControl& c) { c.WinampPlay(); }),
       {"query 124 0", "query 104 0"},
       0},
      {"play in an unknown state",
       {{124, 3}, {104, 2}},
       none([](WinampControl& c) { c.WinampPlay(); }),
       {"query 124 0", "query 104 0"},
       0},
      {"play an empty playlist",
       {{124, 0}, {104, 0}},
       none([](WinampControl& c) { c.WinampPlay(); }),
       {"query 124 0"},
       0},
      {"play a negative length",
       {{124, -1}, {104, 0}},
       none([](WinampControl& c) { c.WinampPlay(); }),
       {"query 124 0"},
       0},
      {"play track 1",
       {{124, 3}, {104, 0}},
       none([](WinampControl& c) { c.WinampPlayTrack(1); }),
       {"command 40047, waited", "query 121 0", "query 124 0", "query 104 0", "command 40045"},
       0},
      {"play track 3 while still paused",
       {{124, 3}, {104, 3}},
       none([](WinampControl& c) { c.WinampPlayTrack(3); }),
       {"command 40047, waited", "query 121 2", "query 124 0", "query 104 0", "command 40046"},
       0},
      {"play track 0 of an empty playlist",
       {{124, 0}},
       none([](WinampControl& c) { c.WinampPlayTrack(0); }),
       {"command 40047, waited", "query 121 -1", "query 124 0"},
       0},
      {"play track past the end is sent as is",
       {{124, 2}, {104, 0}},
       none([](WinampControl& c) { c.WinampPlayTrack(10); }),
       {"command 40047, waited", "query 121 9", "query 124 0", "query 104 0", "command 40045"},
       0},
  };
  for (const SequenceCase& test : cases) {
    SCOPED_TRACE(test.name);
    RecordingTransport transport;
    transport.answers = test.answers;
    WinampControl control(transport);
    EXPECT_EQ(test.run(control), test.result);
    EXPECT_EQ(transport.sent, test.expected);
    // The window is looked up anew for every message.
    EXPECT_EQ(transport.finds, static_cast<int>(test.expected.size()));
  }
}

TEST(WinampControlTest, WithoutWinampQueriesAnswerZeroAndNothingIsSent) {
  RecordingTransport transport;
  transport.running = false;
  // Nonzero values make a query that was sent after all show in the results: code 125 would give
  // position 3 instead of 1.
  transport.answers = {{0, 1}, {104, 1}, {124, 5}, {125, 2}};  // never asked
  WinampControl control(transport);
  EXPECT_FALSE(control.WinampRunning());
  // The 0 of a missing player is raised by one like any other answer, so the position alone does
  // not tell an absent player from the first entry.
  EXPECT_EQ(control.WinampListPos(), 1);
  EXPECT_EQ(control.WinampListLength(), 0);
  EXPECT_EQ(control.WinampPlayState(), 0);
  control.WinampWritePlaylist();
  control.WinampStop();
  control.WinampPrevious();
  control.WinampNext();
  control.WinampPause();
  control.WinampPlay();
  control.WinampPlayTrack(1);
  EXPECT_EQ(transport.sent, Strings{});
  // Still looked for before each message: Winamp may have started meanwhile.
  // Play asks only the length (0), play-track also stops and sets the position.
  EXPECT_EQ(transport.finds, 4 + 1 + 3 + 1 + 1 + 3);
}

// What follows the last backslash, or a drive's colon, gives way to "\winamp.m3u". A bare or empty
// program name leaves nothing in front, so the result then begins with the backslash.
TEST(WinampControlTest, PlaylistFileLiesInTheProgramFolder) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"c:\\program files\\winamp\\winamp.exe", "c:\\program files\\winamp\\winamp.m3u"},
      {"d:\\winamp.exe", "d:\\winamp.m3u"},
      {"winamp.exe", "\\winamp.m3u"},
      {"", "\\winamp.m3u"},
      {"d:winamp.exe", "d:\\winamp.m3u"},
      {"\\\\server\\apps\\winamp.exe", "\\\\server\\apps\\winamp.m3u"},
  };
  for (const auto& [program, playlist] : cases)
    EXPECT_EQ(WinampPlaylistFile(program), playlist) << program;
}

// The quotes keep a path with spaces together as one argument. Letters outside the code page pass
// through this step unchanged.
TEST(WinampControlTest, AddFileParametersQuoteThePath) {
  EXPECT_EQ(WinampAddFileParameters("C:\\Music\\a b.mp3"), " /add \"C:\\Music\\a b.mp3\"");
  const std::string unicode = TextFromUtf16(u"Z:\\tmp\\Caf\u00E9 \u041A\u0438\u043D\u043E.mp3");
  EXPECT_EQ(WinampAddFileParameters(unicode), " /add \"" + unicode + "\"");
}

// A quote inside the path would end the quoted argument early: the second path would read as the
// file C:\a.mp3 followed by a /play switch. Such a path throws instead, and the message ends with
// a carriage return and the path.
TEST(WinampControlTest, AddFileRefusesAPathWithADoubleQuote) {
  for (const std::string path : {"C:\\Music\\\"Live\".mp3", "C:\\a.mp3\" /play \"x", "\""}) {
    try {
      WinampAddFileParameters(path);
      ADD_FAILURE() << "accepted " << path;
    } catch (const WinampError& error) {
      EXPECT_EQ(std::string(error.what()),
                "Cannot add the file to Winamp: its path contains a double quote.\r" + path);
    }
  }
}

}  // namespace
}  // namespace tarvolin
