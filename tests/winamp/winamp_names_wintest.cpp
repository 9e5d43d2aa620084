// Names beyond the player's code page, through the real main window and the
// stand-in player (fakeamp.exe, copied as winamp.exe into a temporary
// folder): a program of the system's legacy code page, as Winamp 2.x is,
// that reads its command line and writes its playlist file in that code
// page.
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
#include "app/ui/options_page.h"
#include "platform/app_title.h"
#include "platform/forwarding_file_system.h"
#include "platform/text_codec.h"
#include "platform/ui/application.h"
#include "platform/win32_file_system.h"
#include "platform/win32_registry.h"
#include "platform/win32_wide.h"
#include "tests/support/form_controls.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"
#include "tests/winamp/stand_in_player.h"
#include "winamp/ui/win32_winamp_transport.h"
#include "winamp/winamp_control.h"

namespace tarvolin {
namespace {

using testing::EndPlayers;
using testing::FakeampBesideUs;
using testing::ReadShared;
using testing::SilentFrames;
using testing::TempFolder;
using Strings = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

const char kTestKey[] = "SOFTWARE\\Tarvolin\\WinampNamesTest";

// Handles this thread's messages (timers included) until done() holds or
// the time is up.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  for (auto end = Clock::now() + limit; Clock::now() < end;) {
    ui::Application::ProcessMessages();
    if (done()) return true;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
  return done();
}

class WinampNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EndPlayers();
    program = folder / "winamp.exe";
    CopyFileW(ToWide(FakeampBesideUs()).c_str(), ToWide(program).c_str(), FALSE);
    DeleteRegistryTree(kTestKey);
    main.Create(kTestKey);
    ControlIn<ui::Edit>(main, OptionsPage::kWinampPathBox).SetText(program);
  }
  void TearDown() override {
    EndPlayers();
    DeleteRegistryTree(kTestKey);
  }

  // The paths the player took over, in the program's text: the player logs
  // them in its own code page.
  Strings Added() const {
    Strings kept;
    for (const std::string& line : LogLines())
      if (line.rfind("copydata ", 0) == 0)
        kept.push_back(TextFromCodePage(line.substr(9), LegacyCodePage()));
    return kept;
  }
  Strings LogLines() const { return testing::LogLines(ReadShared(folder / "fakeamp.log")); }
  // What the player found and missed of the files it was given, in its order.
  Strings Looked() const {
    Strings kept;
    for (const std::string& line : LogLines())
      if (line.rfind("found ", 0) == 0 || line.rfind("missing ", 0) == 0)
        kept.push_back(TextFromCodePage(line, LegacyCodePage()));
    return kept;
  }
  HWND Grid() const { return ControlWindow(main.Handle(), MainForm::kTrackGrid); }
  // A double-click on the row, the pointer resting on it below the header.
  void DoubleClickRow(int row) {
    RECT item{LVIR_BOUNDS};
    SendMessageW(Grid(), LVM_GETITEMRECT, row - 1, reinterpret_cast<LPARAM>(&item));
    POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    POINT on_screen = at;
    ClientToScreen(Grid(), &on_screen);
    // The header test takes the pointer's height on the screen.
    SetCursorPos(on_screen.x, on_screen.y + 100);
    SendMessageW(Grid(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  }
  std::string PanelText() const {
    return ControlIn<ui::Panel>(main, MainForm::kNowPlayingPanel).Text();
  }

  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scoped_dialogs{dialogs};
  TempFolder folder;
  std::string program;
  MainForm main;
};

// A file named in Japanese, in a folder named in Japanese, with a tag in
// UTF-8: nothing of its path but the temporary folder fits Windows-1252.
std::string WriteJapaneseFile(const TempFolder& folder) {
  return folder.Write(TextFromUtf16(u"\u6B4C\\02 - \u65E5\u672C - \u8A9E.mp3"),
                      testing::Id3v2TextTag(3, {{"TPE1", 3, TextFromUtf16(u"\u65E5\u672C")},
                                                {"TIT2", 3, TextFromUtf16(u"\u8A9E")}}) +
                          SilentFrames(2));
}

// The long form of a path, to tell which file a short one names.
std::string LongForm(const std::string& path) {
  wchar_t buffer[1024];
  const DWORD n = GetLongPathNameW(ToWide(path).c_str(), buffer, 1024);
  return n > 0 && n < 1024 ? FromWide(std::wstring_view(buffer, n)) : "<not found: " + path + ">";
}

TEST_F(WinampNamesTest, EveryHandOverGivesThePlayerANameItOpens) {
  const std::string file = WriteJapaneseFile(folder);
  main.Tracks().AppendTrack(folder.Write("first.mp3", SilentFrames(2)));
  main.Tracks().AppendTrack(file);
  struct Case {
    const char* what;
    std::function<void()> command;
  };
  const Case cases[] = {
      {"Ins", [&] { ui::Application::DeliverKey(Grid(), VK_INSERT, {}); }},
      {"Ctrl+Ins", [&] { ui::Application::DeliverKey(Grid(), VK_INSERT, {.ctrl = true}); }},
      {"double-click", [&] { DoubleClickRow(2); }},
  };
  for (const Case& c : cases) {
    EndPlayers();
    DeleteFileW(ToWide(folder / "fakeamp.log").c_str());
    ASSERT_TRUE(testing::StartPlayer(program, "/checkfiles"));
    Winamp().WinampWritePlaylist();  // the double-click starts from the player's playlist file
    main.Tracks().SetCurrentRow(2);
    c.command();
    ASSERT_TRUE(PumpUntil([&] { return !Looked().empty(); }, std::chrono::seconds(5))) << c.what;
    PumpUntil([&] { return !main.WinampJobRunning(); }, std::chrono::seconds(5));
    const Strings added = Added();
    // Ctrl+Ins hands over both rows, the others the current one.
    ASSERT_FALSE(added.empty()) << c.what;
    const std::string& handed_over = added.back();
    EXPECT_EQ(Looked().back(), "found " + handed_over) << c.what;
    EXPECT_EQ(LongForm(handed_over), file) << c.what << ": " << handed_over;
    // The names that fit stay long.
    EXPECT_EQ(handed_over.rfind(folder.Path() + "\\", 0), 0u) << c.what << ": " << handed_over;
    EXPECT_TRUE(dialogs.Messages().empty()) << c.what;
  }
}

TEST_F(WinampNamesTest, AFileHandedOverByItsShortNameIsFoundAgainAndShown) {
  const std::string file = WriteJapaneseFile(folder);
  ASSERT_TRUE(testing::StartPlayer(program, "/checkfiles"));
  main.Tracks().AppendTrack(file);
  Winamp().WinampWritePlaylist();
  main.Tracks().SetCurrentRow(1);
  DoubleClickRow(1);  // not in the player's playlist: added, and its last entry played
  ASSERT_EQ(Added().size(), 1u);
  EXPECT_TRUE(PumpUntil([] { return Winamp().WinampPlayState() == kWinampPlaying; },
                        std::chrono::seconds(3)));
  Winamp().WinampStop();

  // Now the player lists it by its short name: a double-click plays that entry.
  DoubleClickRow(1);
  EXPECT_EQ(Added().size(), 1u);  // not added again
  EXPECT_TRUE(PumpUntil([] { return Winamp().WinampPlayState() == kWinampPlaying; },
                        std::chrono::seconds(3)));
  EXPECT_EQ(Winamp().WinampListLength(), 1);

  // The panel names the entry by the row that lists it.
  const std::string shown = "       1 (1). " + TextFromUtf16(u"\u65E5\u672C - \u8A9E");
  EXPECT_TRUE(PumpUntil([&] { return PanelText() == shown; }, std::chrono::seconds(3)))
      << PanelText();
  EXPECT_TRUE(dialogs.Messages().empty());
}

// The Windows file system on a volume whose short names are turned off: a
// long name is its own short one.
class NoShortNames : public ForwardingFileSystem {
 public:
  NoShortNames() : ForwardingFileSystem(WindowsFiles()) {}
  std::optional<std::string> ShortPath(const std::string& path) override {
    return FileExists(path) ? std::optional<std::string>(path) : std::nullopt;
  }
};

TEST_F(WinampNamesTest, ANameThePlayerCannotTakeIsRefusedWithAMessageNamingTheFile) {
  NoShortNames files;
  ScopedFileSystem scope(files);
  const std::string file = WriteJapaneseFile(folder);
  ASSERT_TRUE(testing::StartPlayer(program, "/checkfiles"));
  main.Tracks().AppendTrack(file);
  main.Tracks().SetCurrentRow(1);
  dialogs.AnswerMessage(ui::MessageResult::Ok);
  ui::Application::DeliverKey(Grid(), VK_INSERT, {});
  EXPECT_TRUE(PumpUntil([&] { return !dialogs.Messages().empty(); }, std::chrono::seconds(5)));
  PumpUntil([&] { return !main.WinampJobRunning(); }, std::chrono::seconds(5));
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<ui::MessageBoxArgs>{
                {"Cannot add the file to Winamp: its name holds characters that Winamp cannot "
                 "read (it reads names in the system's code page 1252), and the file has no "
                 "short name to give it instead.\r" +
                     file + ".",
                 AppTitle, ui::MessageIcon::Error, ui::MessageButtons::Ok}}));
  EXPECT_EQ(Added(), Strings{});  // nothing that the player would not find
}

TEST_F(WinampNamesTest, ThePlayersPlaylistIsReadInItsCodePage) {
  // "Ä–" is C4 96 in Windows-1252, which as UTF-8 would read "Ė".
  const std::string file = folder.Write(TextFromUtf16(u"\u00C4\u2013 Live.mp3"), SilentFrames(2));
  main.Tracks().AppendTrack(file);
  ASSERT_TRUE(testing::StartPlayer(program, "/checkfiles /add \"" + file + "\""));
  ASSERT_EQ(Looked(), Strings{"found " + file});
  Winamp().WinampWritePlaylist();
  ASSERT_NE(ReadShared(folder / "winamp.m3u").find("\xC4\x96 Live.mp3"), std::string::npos);

  const std::string shown = "       1. " + TextFromUtf16(u"\u00C4\u2013 Live.mp3");
  EXPECT_TRUE(PumpUntil([&] { return PanelText() == shown; }, std::chrono::seconds(3)))
      << PanelText();
  // The double-click finds it in the player's playlist and plays it.
  main.Tracks().SetCurrentRow(1);
  DoubleClickRow(1);
  EXPECT_TRUE(PumpUntil([] { return Winamp().WinampPlayState() == kWinampPlaying; },
                        std::chrono::seconds(3)));
  EXPECT_EQ(Added(), Strings{});
  EXPECT_EQ(Winamp().WinampListLength(), 1);
}

TEST_F(WinampNamesTest, GettingThePlayersPlaylistListsTheFilesByTheirOwnNames) {
  const std::string japanese = WriteJapaneseFile(folder);
  const std::string lead = folder.Write(TextFromUtf16(u"\u00C4\u2013 Live.mp3"), SilentFrames(2));
  ASSERT_TRUE(testing::StartPlayer(program, "/checkfiles /add \"" + lead + "\""));
  main.Tracks().AppendTrack(japanese);
  main.Tracks().SetCurrentRow(1);
  ui::Application::DeliverKey(Grid(), VK_INSERT, {});
  ASSERT_TRUE(PumpUntil([&] { return Looked().size() == 2; }, std::chrono::seconds(5)));
  PumpUntil([&] { return !main.WinampJobRunning(); }, std::chrono::seconds(5));
  main.Tracks().ClearTrackList();

  ui::Application::DeliverKey(Grid(), VK_INSERT,
                              {.shift = true});  // Winamp's playlist into the list
  ASSERT_EQ(main.Tracks().FileCount(), 2);
  EXPECT_EQ(main.Tracks().Cell(kFilenameColumn, 1), lead);
  EXPECT_EQ(main.Tracks().Cell(kFilenameColumn, 2), japanese);
  EXPECT_EQ(main.Tracks().Cell(kArtistColumn, 2), TextFromUtf16(u"\u65E5\u672C"));
  EXPECT_TRUE(dialogs.Messages().empty());  // no file reported missing
}

}  // namespace
}  // namespace tarvolin
