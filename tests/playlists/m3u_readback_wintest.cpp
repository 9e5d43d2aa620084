// "Make m3u playlist" on real files: what it writes reads back, through the
// program's own import, as the listed paths; when the M3U form would read
// back as other names (its bytes valid UTF-8 throughout) the M3U8 form is
// offered instead, and only then.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "platform/ui/form.h"
#include "platform/win32_wide.h"
#include "playlists/m3u_text.h"
#include "playlists/playlist_import.h"
#include "playlists/ui/m3u_writer.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

using testing::TempFolder;
using Texts = std::vector<std::string>;

// Copies a playlist written here into the folder that
// TARVOLIN_M3U_READBACK_DIR names, when it names one, for a player's reading
// (m3u_readback_peer_test.py) to decode.
void KeepForPeer(const std::string& path) {
  wchar_t folder[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableW(L"TARVOLIN_M3U_READBACK_DIR", folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  const std::wstring name = ToWide(path.substr(path.find_last_of('\\') + 1));
  CopyFileW(ToWide(path).c_str(), (std::wstring(folder) + L"\\" + name).c_str(), FALSE);
}

bool Exists(const std::string& path) {
  return GetFileAttributesW(ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

class M3uReadBackTest : public ::testing::Test {
 protected:
  M3uReadBackTest() : command(tracks, progress) {
    // Hidden: under Wine a shown top-level window takes seconds to destroy.
    host.Create({"M3U read-back", 400, 60});
    progress.Create({.parent = host.Handle(), .bounds = {0, 0, 200, 16}});
    progress.SetStep(1);
  }
  // The command as the menu runs it, then the wait at closing.
  void MakePlaylist() {
    command.OnM3uPlaylistClick();
    command.WaitForWorker();
  }
  // What the M3U import appends from a playlist: the rows' paths; every
  // entry must be found.
  static Texts ReadBack(const std::string& playlist) {
    TrackList read;
    const PlaylistReadResult result = AppendM3uEntries(read, false, playlist);
    EXPECT_FALSE(result.refused);
    EXPECT_EQ(result.missing, 0) << playlist;
    Texts paths;
    for (int row = 1; row <= read.FileCount(); ++row) paths.push_back(read.Cell(1, row));
    return paths;
  }
  // The question for a path whose bytes in the code page read as UTF-8.
  static ui::MessageBoxArgs ReadAsUtf8Question(const std::string& path, const std::string& m3u8) {
    return {"The playlist was not written: in an M3U playlist the name\r" + path +
                "\rwould read back as another name, since its bytes in code page 1252 are "
                "also valid UTF-8 and would be read as UTF-8.\r\rWrite it as the UTF-8 "
                "playlist " +
                m3u8 + " instead?",
            "M3U playlist", ui::MessageIcon::Warning, ui::MessageButtons::YesNo};
  }

  TempFolder folder;
  ui::Form host;
  ui::ProgressBar progress;
  TrackList tracks;
  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scoped{dialogs};
  M3uCommand command;
};

TEST_F(M3uReadBackTest, WhatIsWrittenReadsBackAndTheM3u8IsOfferedExactlyWhenNeeded) {
  if (LegacyCodePage() != kWestern1252CodePage) GTEST_SKIP() << "needs Windows-1252";
  enum class Offer { kNone, kDeclined, kTaken };
  const struct {
    const char* name;
    std::vector<std::u16string> files;  // in the folder, listed in this order
    const char* playlist;               // the name chosen in the save dialog
    int filter_index;
    Offer offer;
    // The file of the first listed name whose bytes read as UTF-8.
    int misread;
  } cases[] = {
      {"ASCII", {u"plain.mp3", u"01 - x y.mp3"}, "ascii.m3u", 1, Offer::kNone, -1},
      {"1252 letters whose bytes are not UTF-8",
       {u"Bj\u00F6rk - J\u00F3ga.mp3", u"plain.mp3"},
       "bjork.m3u",
       1,
       Offer::kNone,
       -1},
      // C4 96 reads as U+0116 in UTF-8.
      {"1252 letters whose bytes are valid UTF-8, declined",
       {u"plain.mp3", u"\u00C4\u2013 Live.mp3"},
       "declined.m3u",
       1,
       Offer::kDeclined,
       1},
      {"1252 letters whose bytes are valid UTF-8, the M3U8 taken",
       {u"plain.mp3", u"\u00C4\u2013 Live.mp3"},
       "taken.m3u",
       1,
       Offer::kTaken,
       1},
      {"the same beside a name whose bytes are not UTF-8: the M3U",
       {u"\u00C4\u2013 Live.mp3", u"Bj\u00F6rk - J\u00F3ga.mp3"},
       "mixed.m3u",
       1,
       Offer::kNone,
       -1},
      {"the M3U8 entry chosen",
       {u"\u00C4\u2013 Live.mp3"},
       "chosen.m3u",
       kM3u8FilterIndex,
       Offer::kNone,
       -1},
  };
  size_t messages = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tracks.ClearTrackList();
    Texts listed;
    for (const std::u16string& file : c.files) {
      listed.push_back(folder.Write(TextFromUtf16(file), "mp3"));
      tracks.AppendTrack(listed.back());
    }
    const std::string chosen = folder / c.playlist;
    const std::string beside = M3u8NameBeside(chosen);
    dialogs.ChooseSave(chosen, c.filter_index);
    if (c.offer != Offer::kNone)
      dialogs.AnswerMessage(c.offer == Offer::kTaken ? ui::MessageResult::Yes
                                                     : ui::MessageResult::No);
    MakePlaylist();

    if (c.offer == Offer::kNone) {
      ASSERT_EQ(dialogs.Messages().size(), messages) << "no question";
      EXPECT_EQ(ReadBack(chosen), listed);
      KeepForPeer(chosen);
      continue;
    }
    ASSERT_EQ(dialogs.Messages().size(), ++messages);
    EXPECT_EQ(dialogs.Messages().back(), ReadAsUtf8Question(listed[c.misread], beside));
    EXPECT_FALSE(Exists(chosen)) << "no M3U that reads back as other names";
    if (c.offer == Offer::kDeclined) {
      EXPECT_FALSE(Exists(beside));
      continue;
    }
    EXPECT_EQ(ReadBack(beside), listed);
    KeepForPeer(beside);
  }
}

// The path of this test program: a file that exists on another drive than
// the temporary folder under Wine (Z: against C:).
std::string ThisProgram() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return FromWide(path);
}

// The relative entries of the save dialog: each line relative to the
// playlist's folder for a file on its drive, the full path for one on
// another; the legacy or UTF-8 choice as for full paths; and every playlist
// reads back, through the program's own import, as the listed paths.
TEST_F(M3uReadBackTest, RelativeEntriesWriteLinesThatReadBackAsTheListedPaths) {
  if (LegacyCodePage() != kWestern1252CodePage) GTEST_SKIP() << "needs Windows-1252";
  const std::string lists = "Music\\Lists\\";
  const std::string other = ThisProgram();
  const bool other_drive = other.compare(0, 2, folder.Path(), 0, 2) != 0;
  const struct {
    const char* name;
    const char* playlist;  // under Music\Lists
    int filter_index;
    // Each file under the temporary folder, and its line in the file's
    // bytes (the legacy code page's for an M3U).
    std::vector<std::pair<std::u16string, std::string>> files;
    bool offered;  // the M3U8 was offered instead, and taken
  } cases[] = {
      {"M3U",
       "relative.m3u",
       kRelativeM3uFilterIndex,
       {{u"Music\\Lists\\here.mp3", "here.mp3"},
        {u"Music\\Lists\\Live\\one.mp3", "Live\\one.mp3"},
        {u"Music\\Artist\\song.mp3", "..\\Artist\\song.mp3"},
        {u"top.mp3", "..\\..\\top.mp3"},
        {u"Music\\Bj\u00F6rk - J\u00F3ga.mp3", "..\\Bj\xF6rk - J\xF3ga.mp3"},
        {u"Music\\Lists\\#1 Hit.mp3", ".\\#1 Hit.mp3"}},
       false},
      {"M3U8",
       "relative-utf8.m3u8",
       kRelativeM3u8FilterIndex,
       {{u"Music\\\u041A\u0438\u043D\u043E\\a.mp3", "..\\\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE\\a.mp3"},
        {u"Music\\Lists\\here.mp3", "here.mp3"}},
       false},
      // C4 96 reads as U+0116 in UTF-8.
      {"M3U whose bytes read as UTF-8: the M3U8 beside",
       "relative-taken.m3u",
       kRelativeM3uFilterIndex,
       {{u"Music\\Lists\\plain.mp3", "plain.mp3"},
        {u"Music\\\u00C4\u2013 Live.mp3", "..\\\xC3\x84\xE2\x80\x93 Live.mp3"}},
       true},
  };
  size_t saves = 0;
  int offered = 1;  // the filter entry the next dialog offers
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tracks.ClearTrackList();
    Texts listed;
    std::string expected = "#EXTM3U\r\n";
    for (const auto& [file, line] : c.files) {
      listed.push_back(folder.Write(TextFromUtf16(file), "mp3"));
      expected += line + "\r\n";
    }
    if (other_drive) {
      listed.push_back(other);
      expected += (c.filter_index == kRelativeM3u8FilterIndex || c.offered
                       ? other
                       : TextToCodePage(other, LegacyCodePage())) +
                  "\r\n";
    }
    for (const std::string& path : listed) tracks.AppendTrack(path);
    const std::string chosen = folder / (lists + c.playlist);
    dialogs.ChooseSave(chosen, c.filter_index);
    if (c.offered) dialogs.AnswerMessage(ui::MessageResult::Yes);
    MakePlaylist();

    // The dialog offers the full paths at first, then the entry last chosen.
    ASSERT_EQ(dialogs.SaveDialogs().size(), ++saves);
    EXPECT_EQ(dialogs.SaveDialogs().back().filter_index, offered);
    offered = c.filter_index;
    const std::string written = c.offered ? M3u8NameBeside(chosen) : chosen;
    if (c.offered) {
      ASSERT_EQ(dialogs.Messages().size(), 1u);
      // The question names the file by its full path.
      EXPECT_EQ(dialogs.Messages().back(), ReadAsUtf8Question(listed[1], written));
      EXPECT_FALSE(Exists(chosen));
    }
    EXPECT_EQ(TempFolder::Read(written), expected);
    EXPECT_EQ(ReadBack(written), listed);
    KeepForPeer(written);
  }
  EXPECT_TRUE(other_drive) << "the test program lies on the temporary folder's drive: "
                              "the full path of a file on another drive went untested";
}

}  // namespace
}  // namespace tarvolin
