/*
 * Runs tables of literal paths through the functions that build a playlist: its legacy bytes, its
 * lines in full or relative form, and the name of the UTF-8 playlist beside it. Cases with letters
 * outside ASCII are spelled in UTF-16 and converted with TextFromUtf16 just before the call, so
 * the tables don't depend on the encoding the program uses for its own strings. Relative lines are
 * checked in both directions: the expected spelling, then the path the import side resolves from
 * it. The tests share no state, so they can run in any order.
 */
#include "playlists/m3u_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "playlists/playlist_import.h"

namespace tarvolin {
namespace {

using Paths = std::vector<std::u16string>;

// Keeps order and duplicates, which matters because the first path that fails is the one reported.
std::vector<std::string> AsText(const Paths& paths) {
  std::vector<std::string> out;
  for (const std::u16string& path : paths) out.push_back(TextFromUtf16(path));
  return out;
}

// An M3U playlist holds the legacy code page's bytes (Windows-1252 here), or
// nothing at all when a path is beyond them.
TEST(LegacyM3uBytes, EveryPathInTheLegacyCodePageOrNoPlaylist) {
  const struct {
    const char* name;
    Paths paths;
    // nullopt means no playlist at all: one path that doesn't fit withholds the whole text, even
    // when the paths before it would fit.
    std::optional<std::string> bytes;
    // The first path in list order that cannot be held. The Cyrillic row has two such paths and
    // expects the earlier one.
    std::u16string unwritable;
    // Set for the rows whose paths hold characters that Windows-1252 lacks.
    bool needs_utf8;
  } cases[] = {
      {"no path", {}, "#EXTM3U\r\n", u"", false},
      {"ASCII",
       {u"C:\\1.mp3", u"\\\\server\\x y.mp3"},
       "#EXTM3U\r\nC:\\1.mp3\r\n\\\\server\\x y.mp3\r\n",
       u"",
       false},
      {"letters of the code page",
       {u"C:\\Bj\u00F6rk - J\u00F3ga.mp3", u"\u20AC.mp3"},
       "#EXTM3U\r\nC:\\Bj\xF6rk - J\xF3ga.mp3\r\n\x80.mp3\r\n",
       u"",
       false},
      {"Cyrillic: none",
       {u"C:\\1.mp3", u"C:\\\u041A\u0438\u043D\u043E.mp3", u"C:\\\u65E5.mp3"},
       std::nullopt,
       u"C:\\\u041A\u0438\u043D\u043E.mp3",
       true},
      {"a character beyond U+FFFF: none",
       {u"C:\\\U0001F3B5.mp3"},
       std::nullopt,
       u"C:\\\U0001F3B5.mp3",
       true},
  };
  for (const auto& c : cases) {
    // Such a row is passed over, not failed, when the process runs in another active code page.
    if (c.needs_utf8 && ActiveCodePage() != kUtf8CodePage) continue;
    SCOPED_TRACE(c.name);
    // A marker no case uses as a path, so the check below can tell an untouched result from one
    // that was filled in.
    UnwritableM3uPath unwritable{"unchanged"};
    const std::optional<std::string> bytes = LegacyM3uBytes(AsText(c.paths), &unwritable);
    EXPECT_EQ(bytes, c.bytes);
    // On success the caller's struct must keep what it held; it is written only on refusal.
    EXPECT_EQ(unwritable.path, c.bytes ? "unchanged" : TextFromUtf16(c.unwritable));
  }
}

// A relative line for a file on the playlist's drive or share, the full
// path for any other; and every line, read back by the program's reader
// against the playlist's folder, names the file again.
TEST(RelativeM3uLine, RelativeOnThePlaylistsOwnRootAndReadsBackAsThePath) {
  // The line is what remains after the folders both paths share, with one "..\" for each playlist
  // folder left over. For a playlist in C:\Music\Lists\Rock and the file C:\Music\Artist\song.mp3,
  // C:\Music is shared, Lists and Rock give "..\..\", and "Artist\song.mp3" follows. Folders match
  // by whole name, so Music and Musical share nothing. On a network path, server and share
  // together form the root, which "..\" cannot leave.
  const struct {
    const char* name;
    std::u16string playlist;
    std::u16string path;
    std::u16string line;  // empty: the path as it stands
  } cases[] = {
      {"the same folder", u"C:\\Music\\list.m3u", u"C:\\Music\\a.mp3", u"a.mp3"},
      {"a subfolder", u"C:\\Music\\list.m3u", u"C:\\Music\\Rock\\Band\\a b.mp3",
       u"Rock\\Band\\a b.mp3"},
      {"the parent", u"C:\\Music\\Lists\\list.m3u", u"C:\\Music\\a.mp3", u"..\\a.mp3"},
      {"beside a parent", u"C:\\Music\\Lists\\Rock\\list.m3u", u"C:\\Music\\Artist\\song.mp3",
       u"..\\..\\Artist\\song.mp3"},
      {"the drive's root", u"C:\\a\\b\\list.m3u", u"C:\\x.mp3", u"..\\..\\x.mp3"},
      {"a playlist in the root", u"C:\\list.m3u", u"C:\\Music\\a.mp3", u"Music\\a.mp3"},
      {"a folder whose name begins alike", u"C:\\Music\\list.m3u", u"C:\\Musical\\a.mp3",
       u"..\\Musical\\a.mp3"},
      {"another drive", u"C:\\Music\\list.m3u", u"D:\\Music\\a.mp3", u""},
      {"the same share", u"\\\\server\\share\\lists\\l.m3u", u"\\\\server\\share\\music\\a.mp3",
       u"..\\music\\a.mp3"},
      {"the share's root", u"\\\\server\\share\\l.m3u", u"\\\\server\\share\\a.mp3", u"a.mp3"},
      {"another share", u"\\\\server\\share\\l.m3u", u"\\\\server\\other\\a.mp3", u""},
      {"a share whose name begins alike", u"\\\\server\\share\\l.m3u", u"\\\\server\\shares\\a.mp3",
       u""},
      {"another server", u"\\\\server\\share\\l.m3u", u"\\\\nas\\share\\a.mp3", u""},
      {"a share from a drive", u"C:\\Music\\list.m3u", u"\\\\server\\share\\a.mp3", u""},
      {"a drive from a share", u"\\\\server\\share\\l.m3u", u"C:\\a.mp3", u""},
      {"a name that would read as a comment", u"C:\\Music\\list.m3u", u"C:\\Music\\#1 Hit.mp3",
       u".\\#1 Hit.mp3"},
      {"a folder that would read as a comment", u"C:\\Music\\list.m3u", u"C:\\Music\\#Rock\\a.mp3",
       u".\\#Rock\\a.mp3"},
      {"letters outside ASCII", u"C:\\\u041C\u0443\u0437\u044B\u043A\u0430\\list.m3u8",
       u"C:\\\u041C\u0443\u0437\u044B\u043A\u0430\\\u041A\u0438\u043D\u043E\\a.mp3",
       u"\u041A\u0438\u043D\u043E\\a.mp3"},
      // Folders are compared as written: in another letter case the line
      // climbs out and back, and still reads back as the path.
      {"a folder in another letter case", u"C:\\Music\\list.m3u", u"C:\\music\\a.mp3",
       u"..\\music\\a.mp3"},
      // The reader would give these back otherwise: the full path stays.
      {"the drive in another letter case", u"C:\\Music\\list.m3u", u"c:\\Music\\a.mp3", u""},
      {"a \".\" part", u"C:\\Music\\list.m3u", u"C:\\Music\\.\\a.mp3", u""},
      {"a \"..\" part", u"C:\\Music\\list.m3u", u"C:\\Music\\x\\..\\a.mp3", u""},
      {"a doubled \"\\\"", u"C:\\Music\\list.m3u", u"C:\\Music\\\\a.mp3", u""},
      {"a \"/\"", u"C:\\Music\\list.m3u", u"C:\\Music/a.mp3", u""},
      {"a drive-relative path", u"C:\\list.m3u", u"C:a.mp3", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string playlist = TextFromUtf16(c.playlist);
    const std::string path = TextFromUtf16(c.path);
    const std::string line = RelativeM3uLine(playlist, path);
    EXPECT_EQ(line, c.line.empty() ? path : TextFromUtf16(c.line));
    // Holds for the full-path rows too: the reader must return those exactly as spelled, with
    // their "." parts, doubled separators or "/" kept.
    EXPECT_EQ(PlaylistEntryPath(playlist, line), path);
  }
  // A path that stands on no root (never one the list holds) stays as it is.
  EXPECT_EQ(RelativeM3uLine("C:\\Music\\list.m3u", "a.mp3"), "a.mp3");
}

// The lines come without the #EXTM3U header, one for each path, and a path listed twice stays
// twice.
TEST(M3uLines, FullPathsOrRelativeOnesInListOrder) {
  const std::vector<std::string> paths = {"C:\\Music\\Rock\\a.mp3", "D:\\b.mp3",
                                          "C:\\Music\\Lists\\c.mp3", "C:\\Music\\Rock\\a.mp3"};
  EXPECT_EQ(M3uLines(paths, "C:\\Music\\Lists\\l.m3u", false), paths);
  // From C:\Music\Lists, Rock is one folder up and across, c.mp3 lies beside the playlist, and the
  // file on D: keeps its full path among the relative lines.
  EXPECT_EQ(M3uLines(paths, "C:\\Music\\Lists\\l.m3u", true),
            (std::vector<std::string>{"..\\Rock\\a.mp3", "D:\\b.mp3", "c.mp3", "..\\Rock\\a.mp3"}));
  EXPECT_TRUE(M3uLines({}, "C:\\l.m3u", true).empty());
}

TEST(M3u8NameBeside, TheChosenNameWithTheExtensionM3u8) {
  const struct {
    const char* path;
    const char* beside;
  } cases[] = {
      {"C:\\lists\\rock.m3u", "C:\\lists\\rock.m3u8"},
      {"C:\\lists\\rock.M3U", "C:\\lists\\rock.m3u8"},
      {"C:\\lists\\rock", "C:\\lists\\rock.m3u8"},
      {"C:\\a.b\\rock", "C:\\a.b\\rock.m3u8"},
      {"C:\\lists\\rock.m3u8", "C:\\lists\\rock.m3u8"},
      {"rock.old.txt", "rock.old.m3u8"},
  };
  for (const auto& c : cases) EXPECT_EQ(M3u8NameBeside(c.path), c.beside) << c.path;
}

}  // namespace
}  // namespace tarvolin
