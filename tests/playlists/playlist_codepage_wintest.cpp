// The playlists and the table as files on disk, in the program with the
// UTF-8 manifest and in the one without it (the program's text is then
// Windows-1252): the bytes written, and a playlist written by the program
// read back into the list it came from.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "platform/ui/form.h"
#include "playlists/ascii_table.h"
#include "playlists/playlist_import.h"
#include "playlists/ui/ascii_table.h"
#include "playlists/ui/m3u_writer.h"
#include "tags/id3v1.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/win32_temp_folder.h"

namespace tarvolin {
namespace {

using testing::MakeTrailer;
using testing::SilentFrames;
using testing::TempFolder;
using Texts = std::vector<std::string>;

// Copies a file written here into the folder that TARVOLIN_READBACK_DIR
// names, when it names one, for a second reader (playlist_readback_test.py)
// to decode.
void KeepForReadBack(const std::string& path) {
  char folder[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableA("TARVOLIN_READBACK_DIR", folder, sizeof folder);
  if (length == 0 || length >= sizeof folder) return;
  const std::string name = path.substr(path.find_last_of('\\') + 1);
  CopyFileA(path.c_str(), (std::string(folder) + "\\" + name).c_str(), FALSE);
}

class PlaylistCodePageTest : public ::testing::Test {
 protected:
  PlaylistCodePageTest() : m3u(tracks, progress), ascii(tracks, progress) {
    // Hidden: under Wine a shown top-level window takes seconds to destroy.
    host.Create({"Code pages", 400, 60});
    progress.Create({.parent = host.Handle(), .bounds = {0, 0, 200, 16}});
    progress.SetStep(1);
  }
  // A file in the folder, named by UTF-16, with an ID3v1 tag.
  std::string Song(const std::u16string& name) {
    return folder.Write(TextFromUtf16(name), SilentFrames(2) + MakeTrailer({"T", "A"}));
  }
  void MakePlaylist() {
    m3u.OnM3uPlaylistClick();
    m3u.WaitForWorker();
  }
  // The paths that a playlist file gives the M3U reader.
  static Texts ReadBack(const std::string& playlist) {
    TrackList read;
    const PlaylistReadResult result = AppendM3uEntries(read, false, playlist);
    EXPECT_FALSE(result.refused);
    EXPECT_EQ(result.missing, 0);
    Texts paths;
    for (int row = 1; row <= read.FileCount(); ++row) paths.push_back(read.Cell(1, row));
    return paths;
  }
  Texts Listed() const { return ListedPaths(tracks); }

  TempFolder folder;
  ui::Form host;
  ui::ProgressBar progress;
  TrackList tracks;
  ui::ScriptedDialogs dialogs;
  ui::ScopedDialogs scoped{dialogs};
  M3uCommand m3u;
  AsciiCommand ascii;
};

// "Björk" is in the legacy code page and in every program's text: the M3U
// form holds its Windows-1252 bytes, the M3U8 form its UTF-8 bytes, and each
// reads back into the same list.
TEST_F(PlaylistCodePageTest, BothFormsHoldTheirBytesAndReadBackIntoTheSameList) {
  tracks.AppendTrack(Song(u"Bj\u00F6rk - J\u00F3ga.mp3"));
  tracks.AppendTrack(Song(u"plain.mp3"));
  const std::string dir = folder.Path();  // ASCII
  const std::string legacy =
      "#EXTM3U\r\n" + dir + "\\Bj\xF6rk - J\xF3ga.mp3\r\n" + dir + "\\plain.mp3\r\n";
  const std::string utf8 =
      "#EXTM3U\r\n" + dir + "\\Bj\xC3\xB6rk - J\xC3\xB3ga.mp3\r\n" + dir + "\\plain.mp3\r\n";
  const struct {
    const char* name;
    const char* file;
    int filter_index;
    const std::string& bytes;
  } cases[] = {
      {"the M3U entry", "legacy.m3u", 1, legacy},
      {"the M3U8 entry decides, whatever the name", "chosen.m3u", kM3u8FilterIndex, utf8},
      {"a typed .m3u8 name under the M3U entry", "typed.m3u8", 1, utf8},
      {"the M3U8 entry and name", "both.m3u8", kM3u8FilterIndex, utf8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder / c.file;
    dialogs.ChooseSave(path, c.filter_index);
    MakePlaylist();
    EXPECT_EQ(TempFolder::Read(path), c.bytes);
    EXPECT_EQ(ReadBack(path), Listed());
    KeepForReadBack(path);
  }
  EXPECT_TRUE(dialogs.Messages().empty());
  // The dialog offers both forms, and the form chosen last again.
  ASSERT_EQ(dialogs.SaveDialogs().size(), 4u);
  EXPECT_EQ(dialogs.SaveDialogs()[0].filter,
            "M3U playlist (*.m3u)|*.m3u|M3U8 playlist, UTF-8 (*.m3u8)|*.m3u8|"
            "M3U playlist, paths relative to its folder (*.m3u)|*.m3u|"
            "M3U8 playlist, UTF-8, paths relative to its folder (*.m3u8)|*.m3u8");
  EXPECT_EQ(dialogs.SaveDialogs()[0].filter_index, 1);
  EXPECT_EQ(dialogs.SaveDialogs()[2].filter_index, kM3u8FilterIndex);
  EXPECT_EQ(dialogs.SaveDialogs()[3].filter_index, 1);
}

TEST_F(PlaylistCodePageTest, AnM3u8PlaylistOfEveryScriptReadsBackIntoTheSameList) {
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
  tracks.AppendTrack(Song(u"\u041A\u0438\u043D\u043E - \u0413\u0440\u0443\u043F\u043F\u0430.mp3"));
  tracks.AppendTrack(Song(u"\u65E5\u672C\u8A9E.mp3"));
  tracks.AppendTrack(Song(u"Bj\u00F6rk \U0001F3B5.mp3"));
  const std::string path = folder / "all.m3u8";
  dialogs.ChooseSave(path);
  MakePlaylist();
  const std::string dir = folder.Path();
  EXPECT_EQ(TempFolder::Read(path), "#EXTM3U\r\n" + dir +
                                        "\\\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE - "
                                        "\xD0\x93\xD1\x80\xD1\x83\xD0\xBF\xD0\xBF\xD0\xB0.mp3\r\n" +
                                        dir + "\\\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.mp3\r\n" +
                                        dir + "\\Bj\xC3\xB6rk \xF0\x9F\x8E\xB5.mp3\r\n");
  EXPECT_EQ(ReadBack(path), Listed());
  KeepForReadBack(path);
}

// A path the legacy code page lacks: no M3U file at all (a "?" in its place
// would name another file), and the question whether to write the M3U8 form.
TEST_F(PlaylistCodePageTest, AnM3uThatCannotNameAFileIsNotWrittenAndTheM3u8FormIsOffered) {
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
  const std::string kino = Song(u"\u041A\u0438\u043D\u043E.mp3");
  tracks.AppendTrack(Song(u"Bj\u00F6rk.mp3"));
  tracks.AppendTrack(kino);
  tracks.AppendTrack(Song(u"\u65E5.mp3"));
  const std::string chosen = folder.Write("rock.m3u", "old contents");
  const std::string beside = folder / "rock.m3u8";
  const ui::MessageBoxArgs question{
      "The playlist was not written: an M3U playlist cannot hold the name\r" + kino +
          "\r\rWrite it as the UTF-8 playlist " + beside + " instead?",
      "M3U playlist", ui::MessageIcon::Warning, ui::MessageButtons::YesNo};

  // No: nothing is written.
  dialogs.ChooseSave(chosen);
  dialogs.AnswerMessage(ui::MessageResult::No);
  MakePlaylist();
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0], question);
  EXPECT_EQ(TempFolder::Read(chosen), "old contents");
  EXPECT_EQ(GetFileAttributesW(ToWide(beside).c_str()), INVALID_FILE_ATTRIBUTES);

  // Yes: the M3U8 form beside it, and still nothing in the M3U file.
  dialogs.ChooseSave(chosen);
  dialogs.AnswerMessage(ui::MessageResult::Yes);
  MakePlaylist();
  ASSERT_EQ(dialogs.Messages().size(), 2u);
  EXPECT_EQ(dialogs.Messages()[1], question);
  EXPECT_EQ(TempFolder::Read(chosen), "old contents");
  const std::string dir = folder.Path();
  EXPECT_EQ(TempFolder::Read(beside), "#EXTM3U\r\n" + dir + "\\Bj\xC3\xB6rk.mp3\r\n" + dir +
                                          "\\\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE.mp3\r\n" + dir +
                                          "\\\xE6\x97\xA5.mp3\r\n");
  EXPECT_EQ(ReadBack(beside), Listed());
  KeepForReadBack(chosen);
  KeepForReadBack(beside);
}

// The ASCII table is UTF-8 in both programs, its columns counted in
// characters. The row expected is the table's own text of the tag as read,
// so that the check holds whatever the tag code page makes of the bytes.
TEST_F(PlaylistCodePageTest, TheAsciiTableIsUtf8WithColumnsOfCharacters) {
  const std::string song =
      folder.Write("01.mp3", SilentFrames(2) +
                                 MakeTrailer({.title = "Joga", .artist = "Bj\xF6rk", .genre = 13}));
  tracks.AppendTrack(song);
  const std::string file = folder / "table.txt";
  dialogs.ChooseSave(file);
  ascii.OnAsciiTableClick();
  ascii.WaitForWorker();

  const std::string written = TempFolder::Read(file);
  KeepForReadBack(file);
  EXPECT_TRUE(IsValidUtf8(written));
  EXPECT_NE(written.substr(0, 3), "\xEF\xBB\xBF");
  const std::string row = AsciiTableRow(ReadId3v1Tag(song));
  EXPECT_EQ(TextLength(row), 95u + 3u);  // "Pop" ends it
  EXPECT_NE(written.find("\r\n" + TextToUtf8(row) + "\r\n"), std::string::npos) << written;
  // Where the tag's code page is the program's, the letter is the same.
  if (ActiveCodePage() == TagCodePage()) {
    EXPECT_NE(written.find("\r\nBj\xC3\xB6rk" + std::string(25, ' ') + "Joga"), std::string::npos)
        << written;
  }
}

}  // namespace
}  // namespace tarvolin
