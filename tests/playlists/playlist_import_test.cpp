#include "playlists/playlist_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/memory_file_system.h"
#include "platform/text_codec.h"
#include "playlists/playlist_lines.h"
#include "tags/id3v1.h"
#include "tests/support/counting_file_system.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/mp3_fixture.h"

namespace tarvolin {
namespace {

using testing::Id3v2TextTag;
using testing::MakeTrailer;
using testing::SilentFrames;
using Texts = std::vector<std::string>;
using namespace std::string_literals;

constexpr char kM3u[] = "C:\\lists\\a.m3u";
constexpr char kPls[] = "C:\\lists\\a.pls";

// An ID3v2.3 tag holding one artist frame (ISO-8859-1).
std::string Id3v2Artist(const std::string& artist) {
  return Id3v2TextTag(3, {{"TPE1", 0, artist}});
}

class PlaylistReadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs.AddFile("C:\\m\\one.mp3", SilentFrames(2) + MakeTrailer({"Title One  ", "Artist One"}));
    fs.AddFile("C:\\m\\two.mp3", SilentFrames(2) + MakeTrailer({"Title Two", "Artist Two"}));
    fs.AddFile("C:\\m\\bare.mp3", SilentFrames(2));  // no tag at all
    // Both tags: the M3U reader takes ID3v2, the PLS reader ID3v1.
    fs.AddFile("C:\\m\\both.mp3",
               Id3v2Artist("V2 Artist") + SilentFrames(2) + MakeTrailer({"V1 Title", "V1 Artist"}));
    fs.AddFile("C:\\m\\short.mp3", "tiny");  // too short for a trailer: no tag
    fs.AddFile("C:\\m\\locked.mp3", SilentFrames(2) + MakeTrailer({"Title L", "Artist L"}));
  }
  // Makes C:\m\locked.mp3 a file that is there but cannot be opened, as one
  // that another program holds.
  void Lock() {
    faulty.Inject({FaultOp::kOpenRead, 0, 0, kLockedText, /*once=*/false, "C:\\m\\locked.mp3"});
  }
  static constexpr char kLockedText[] =
      "The process cannot access the file because it is being used by another process.";
  PlaylistReadResult M3u(const std::string& text, bool tags = true) {
    fs.AddFile(kM3u, text);
    return AppendM3uEntries(tracks, tags, kM3u);
  }
  PlaylistReadResult Pls(const std::string& text, bool tags = true) {
    fs.AddFile(kPls, text);
    return AppendPlsEntries(tracks, tags, kPls);
  }
  // A column over the file rows.
  Texts Column(int c) const {
    Texts cells;
    for (int r = 1; r < tracks.RowCount() - 1; ++r) cells.push_back(tracks.Cell(c, r));
    return cells;
  }
  Texts Spare() const {
    Texts cells;
    for (int c = 0; c < kTrackListColumns; ++c)
      cells.push_back(tracks.Cell(c, tracks.RowCount() - 1));
    return cells;
  }

  MemoryFileSystem fs;
  FaultyFileSystem faulty{fs};  // passes every call until a test injects a fault
  ScopedFileSystem scope{faulty};
  TrackList tracks;
};

TEST_F(PlaylistReadingTest, AnythingButTheExactFirstLineIsRefusedWithNothingAppended) {
  const std::string body = "\nC:\\m\\one.mp3\nFile1=C:\\m\\one.mp3\n";
  struct Case {
    const char* what;
    std::string first;
    bool m3u;
  } cases[] = {
      {"trailing blank", "#EXTM3U ", true},      {"lower case", "#extm3u", true},
      {"leading blank", " #EXTM3U", true},       {"PLS header in an M3U", "[playlist]", true},
      {"capital P", "[Playlist]", false},        {"trailing blank", "[playlist] ", false},
      {"M3U header in a PLS", "#EXTM3U", false},
  };
  for (const Case& c : cases) {
    PlaylistReadResult result = c.m3u ? M3u(c.first + body) : Pls(c.first + body);
    EXPECT_TRUE(result.refused) << c.what;
    EXPECT_EQ(result.missing, 0) << c.what;
  }
  // An empty file has an empty first line.
  EXPECT_TRUE(M3u("").refused);
  EXPECT_TRUE(Pls("").refused);
  EXPECT_EQ(tracks.FileCount(), 0);
  EXPECT_EQ(Spare(), (Texts{"", "", "", ""}));
  EXPECT_EQ(fs.OpenCount(), 0);
}

TEST_F(PlaylistReadingTest, M3uAppendsItsPathLinesSkippingCommentsAndEmptyLines) {
  tracks.AppendTrack("C:\\earlier.mp3", "Kept", "Row");
  PlaylistReadResult result =
      M3u("#EXTM3U\r\n"
          "#EXTINF:215,Artist One - Title One\r\n"
          "C:\\m\\one.mp3\r\n"
          "\r\n"
          "# a comment naming C:\\m\\two.mp3\r\n"
          "c:\\M\\TWO.mp3\r\n"  // written so, found so, stored so
          "C:\\m\\one.mp3\r\n"  // twice listed, twice appended
          "   \r\n"             // blanks: an entry whose file is missing
          "C:\\m\\gone.mp3\r\n"
          "\r\n");
  EXPECT_FALSE(result.refused);
  EXPECT_EQ(result.missing, 2);
  EXPECT_EQ(Column(0), (Texts{"1", "2", "3", "4"}));
  EXPECT_EQ(Column(1),
            (Texts{"C:\\earlier.mp3", "C:\\m\\one.mp3", "c:\\M\\TWO.mp3", "C:\\m\\one.mp3"}));
  EXPECT_EQ(Column(2), (Texts{"Kept", "Artist One", "Artist Two", "Artist One"}));
  EXPECT_EQ(Column(3), (Texts{"Row", "Title One", "Title Two", "Title One"}));
  EXPECT_EQ(fs.OpenCount(), 0);
}

TEST_F(PlaylistReadingTest, MissingM3uEntryLeavesItsNumberInTheSpareRowForTheNextAppend) {
  EXPECT_EQ(M3u("#EXTM3U\nC:\\m\\one.mp3\nC:\\m\\gone.mp3\n").missing, 1);
  EXPECT_EQ(tracks.FileCount(), 1);
  EXPECT_EQ(Spare(), (Texts{"2", "", "", ""}));
  // The next entry is written over it with the same number.
  EXPECT_EQ(M3u("#EXTM3U\nC:\\m\\gone.mp3\nC:\\m\\two.mp3").missing, 1);
  EXPECT_EQ(Column(0), (Texts{"1", "2"}));
  EXPECT_EQ(Column(1), (Texts{"C:\\m\\one.mp3", "C:\\m\\two.mp3"}));
  EXPECT_EQ(Spare(), (Texts{"", "", "", ""}));
}

TEST_F(PlaylistReadingTest, TagsFollowEachReadersRuleOrStayEmpty) {
  const std::string files = "C:\\m\\both.mp3\nC:\\m\\bare.mp3\nC:\\m\\one.mp3\n";
  M3u("#EXTM3U\n" + files);
  EXPECT_EQ(Column(2), (Texts{"V2 Artist", " ", "Artist One"}));
  EXPECT_EQ(Column(3), (Texts{" ", " ", "Title One"}));  // ID3v2 without a title: no fallback
  tracks.ClearTrackList();
  Pls("[playlist]\nFile1=C:\\m\\both.mp3\nFile2=C:\\m\\bare.mp3\nFile3=C:\\m\\one.mp3\n");
  EXPECT_EQ(Column(2), (Texts{"V1 Artist", " ", "Artist One"}));
  EXPECT_EQ(Column(3), (Texts{"V1 Title", " ", "Title One"}));

  tracks.ClearTrackList();
  M3u("#EXTM3U\n" + files, /*tags=*/false);
  Pls("[playlist]\nFile1=C:\\m\\both.mp3\n", /*tags=*/false);
  EXPECT_EQ(Column(1),
            (Texts{"C:\\m\\both.mp3", "C:\\m\\bare.mp3", "C:\\m\\one.mp3", "C:\\m\\both.mp3"}));
  EXPECT_EQ(Column(2), (Texts{"", "", "", ""}));
  EXPECT_EQ(Column(3), (Texts{"", "", "", ""}));
  // Without tags no file but the playlist was opened: too short ones pass.
  EXPECT_EQ(M3u("#EXTM3U\nC:\\m\\short.mp3\n", false).missing, 0);
  EXPECT_EQ(tracks.FileCount(), 5);
}

// A relative entry is found against the playlist's own folder, in both
// kinds of playlist, whatever the current folder is; absolute ones stay as
// written.
TEST_F(PlaylistReadingTest, RelativeEntriesAreFoundAgainstThePlaylistsFolder) {
  fs.AddFile("C:\\lists\\here.mp3", SilentFrames(2));
  M3u("#EXTM3U\r\n..\\m\\one.mp3\r\nhere.mp3\r\n.\\..\\m\\..\\m\\two.mp3\r\n\\m\\bare.mp3\r\n"
      "../m/both.mp3\r\nC:\\m\\short.mp3\r\n",
      /*tags=*/false);
  const Texts expected = {"C:\\m\\one.mp3",  "C:\\lists\\here.mp3", "C:\\m\\two.mp3",
                          "C:\\m\\bare.mp3", "C:\\m\\both.mp3",     "C:\\m\\short.mp3"};
  EXPECT_EQ(Column(1), expected);
  tracks.ClearTrackList();
  Pls("[playlist]\r\nFile1=..\\m\\one.mp3\r\nFile2=here.mp3\r\nNumberOfEntries=2\r\n", false);
  EXPECT_EQ(Column(1), (Texts{"C:\\m\\one.mp3", "C:\\lists\\here.mp3"}));
}

TEST(PlaylistEntryPath, AbsoluteAsWrittenRelativeAgainstThePlaylistsFolder) {
  const struct {
    const char* playlist;
    const char* entry;
    const char* path;
  } cases[] = {
      {"C:\\lists\\a.m3u", "C:\\m\\x.mp3", "C:\\m\\x.mp3"},
      {"C:\\lists\\a.m3u", "d:\\x.mp3", "d:\\x.mp3"},
      {"C:\\lists\\a.m3u", "\\\\server\\share\\x.mp3", "\\\\server\\share\\x.mp3"},
      {"C:\\lists\\a.m3u", "x.mp3", "C:\\lists\\x.mp3"},
      {"C:\\lists\\a.m3u", "..\\Artist\\x.mp3", "C:\\Artist\\x.mp3"},
      {"C:\\lists\\a.m3u", "../Artist/x.mp3", "C:\\Artist\\x.mp3"},
      {"C:\\lists\\a.m3u", ".\\sub\\.\\x.mp3", "C:\\lists\\sub\\x.mp3"},
      {"C:\\lists\\a.m3u", "..\\..\\..\\x.mp3", "C:\\x.mp3"},  // never above the root
      {"C:\\lists\\a.m3u", "\\m\\x.mp3", "C:\\m\\x.mp3"},      // the playlist's drive
      {"\\\\nas\\music\\lists\\a.m3u", "..\\x.mp3", "\\\\nas\\music\\x.mp3"},
      {"\\\\nas\\music\\lists\\a.m3u", "..\\..\\x.mp3", "\\\\nas\\music\\x.mp3"},
      {"\\\\nas\\music\\lists\\a.m3u", "\\x.mp3", "\\\\nas\\music\\x.mp3"},
      {"a.m3u", "x.mp3", "x.mp3"},  // a playlist path without a folder
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.playlist) + " | " + c.entry);
    EXPECT_EQ(PlaylistEntryPath(c.playlist, c.entry), c.path);
  }
}

TEST_F(PlaylistReadingTest, PlsTakesEveryLineHoldingFileAndThePathAfterItsFirstEquals) {
  fs.AddFile("C:\\m\\a=b.mp3", SilentFrames(1) + MakeTrailer({"Eq", "Eq"}));
  // Relative entries: found in the playlist's folder.
  fs.AddFile("C:\\lists\\File7", SilentFrames(1));
  fs.AddFile("C:\\lists\\Favourite File", SilentFrames(1));
  PlaylistReadResult result =
      Pls("[playlist]\r\n"
          "NumberOfEntries=9\r\n"
          "File2=C:\\m\\two.mp3\r\n"  // the number is not looked at: file order
          "Title2=Two\r\n"
          "Length2=200\r\n"
          "File1=C:\\m\\a=b.mp3\r\n"   // after the first "=" only
          "File7\r\n"                  // no "=": the whole line
          "Title3=Favourite File\r\n"  // "File" anywhere
          "file4=C:\\m\\one.mp3\r\n"   // not in that case: skipped
          "File5=\r\n"                 // an empty path names no file
          "File6=C:\\m\\gone.mp3\r\n"
          "Title8=My File=Z:\\x.mp3\r\n"
          "Version=2\r\n");
  EXPECT_FALSE(result.refused);
  EXPECT_EQ(result.missing, 3);  // File5, File6, Title8
  EXPECT_EQ(Column(0), (Texts{"1", "2", "3", "4"}));
  EXPECT_EQ(Column(1), (Texts{"C:\\m\\two.mp3", "C:\\m\\a=b.mp3", "C:\\lists\\File7",
                              "C:\\lists\\Favourite File"}));
  EXPECT_EQ(Column(2), (Texts{"Artist Two", "Eq", " ", " "}));
  EXPECT_EQ(Spare(), (Texts{"", "", "", ""}));  // a missing PLS entry writes nothing

  struct Case {
    std::string line;
    bool entry;
    std::string path;
  } cases[] = {
      {"File1=C:\\a.mp3", true, "C:\\a.mp3"},
      {"Title2=Favourite File", true, "Favourite File"},
      {"File7", true, "File7"},
      {"File3=", true, ""},
      {"=File", true, "File"},
      {"NumberOfEntries=3", false, ""},
      {"FILE1=x", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    std::string path;
    EXPECT_EQ(PlsEntryPath(c.line, path), c.entry) << c.line;
    if (c.entry) {
      EXPECT_EQ(path, c.path) << c.line;
    }
  }
}

// A playlist names any file it likes. Importing it reads the entries and
// changes none of them: a read-only, hidden or system file stays so, its
// bytes stay, and no attribute is set or even asked for. The M3U case is
// ten entries whose last is a read-only text file that is no MP3 at all.
TEST_F(PlaylistReadingTest, ImportingChangesNoEntrysAttributes) {
  using Attributes = MemoryFileSystem::Attributes;
  const Attributes read_only{.read_only = true};
  const Attributes hidden_system{.hidden = true, .system = true, .archive = false};
  const Attributes all_three{.read_only = true, .hidden = true, .system = true};
  const std::string secret = "C:\\m\\secret.txt";
  fs.AddFile("C:\\m\\ro.mp3", SilentFrames(1) + MakeTrailer({"T", "A"}), read_only);
  fs.AddFile("C:\\m\\hs.mp3", SilentFrames(1) + MakeTrailer({"T2", "A2"}), hidden_system);
  fs.AddFile("C:\\m\\v2.mp3", Id3v2Artist("B") + SilentFrames(1), all_three);
  fs.AddFile(secret, "the password is swordfish\r\n", read_only);
  const struct {
    const char* what;
    bool m3u;
    std::string text;
    bool tags;
  } cases[] = {
      {"M3U, ten entries, the last a read-only text file", true,
       "#EXTM3U\n"
       "C:\\m\\one.mp3\nC:\\m\\two.mp3\nC:\\m\\bare.mp3\nC:\\m\\ro.mp3\nC:\\m\\hs.mp3\n"
       "C:\\m\\v2.mp3\nC:\\m\\both.mp3\nC:\\m\\short.mp3\nC:\\m\\gone.mp3\n" +
           secret + "\n",
       true},
      {"M3U without reading tags", true, "#EXTM3U\nC:\\m\\ro.mp3\n" + secret + "\n", false},
      {"PLS", false,
       "[playlist]\nFile1=C:\\m\\ro.mp3\nFile2=C:\\m\\hs.mp3\nFile3=C:\\m\\v2.mp3\nFile4=" +
           secret + "\n",
       true},
  };
  const std::vector<std::pair<std::string, Attributes>> watched = {{"C:\\m\\ro.mp3", read_only},
                                                                   {"C:\\m\\hs.mp3", hidden_system},
                                                                   {"C:\\m\\v2.mp3", all_three},
                                                                   {secret, read_only}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<std::string, std::string> bytes_before;
    for (const auto& [path, attributes] : watched) bytes_before[path] = fs.Bytes(path);
    CountingFileSystem counting(faulty);
    ScopedFileSystem counted(counting);
    const PlaylistReadResult result = c.m3u ? M3u(c.text, c.tags) : Pls(c.text, c.tags);
    EXPECT_FALSE(result.refused);
    // The text file is a row like any other: the reader does not judge names.
    EXPECT_EQ(Column(1).back(), secret);
    EXPECT_EQ(counting.attributes, 0);
    EXPECT_EQ(counting.handle_queries, 0);
    EXPECT_EQ(counting.writes + counting.times, 0);
    for (const auto& [path, attributes] : watched) {
      const Attributes after = fs.AttributesOf(path);
      EXPECT_EQ(after.read_only, attributes.read_only) << path;
      EXPECT_EQ(after.hidden, attributes.hidden) << path;
      EXPECT_EQ(after.system, attributes.system) << path;
      EXPECT_EQ(after.archive, attributes.archive) << path;
      EXPECT_EQ(fs.Bytes(path), bytes_before[path]) << path;
    }
  }
  // The tags of those files were read all the same (the PLS reader reads
  // the trailer alone).
  const Texts artists = Column(2);
  EXPECT_EQ(Texts(artists.end() - 4, artists.end() - 2), (Texts{"A", "A2"}));
}

// A file too short for a trailer has none; a file that is there but cannot
// be read ends the read, and the message names it.
TEST_F(PlaylistReadingTest, UnreadableTagEndsTheReadKeepingTheRowsBefore) {
  Lock();
  const std::string expected = std::string("C:\\m\\locked.mp3\r") + kLockedText;
  try {
    M3u("#EXTM3U\nC:\\m\\one.mp3\nC:\\m\\short.mp3\nC:\\m\\locked.mp3\nC:\\m\\two.mp3\n");
    ADD_FAILURE() << "no error";
  } catch (const IoError& e) {
    EXPECT_EQ(e.what(), expected);
  }
  EXPECT_EQ(Column(1), (Texts{"C:\\m\\one.mp3", "C:\\m\\short.mp3"}));
  EXPECT_EQ(Column(2), (Texts{"Artist One", " "}));
  // The entry that failed was being filled: its number and path are there,
  // not committed.
  EXPECT_EQ(Spare(), (Texts{"3", "C:\\m\\locked.mp3", "", ""}));
  EXPECT_EQ(fs.OpenCount(), 0);

  tracks.ClearTrackList();
  try {
    Pls("[playlist]\nFile1=C:\\m\\short.mp3\nFile2=C:\\m\\locked.mp3\nFile3=C:\\m\\one.mp3");
    ADD_FAILURE() << "no error";
  } catch (const IoError& e) {
    EXPECT_EQ(e.what(), expected);
  }
  EXPECT_EQ(Column(1), (Texts{"C:\\m\\short.mp3"}));
  EXPECT_EQ(fs.OpenCount(), 0);
}

// The message names the playlist, the path first.
TEST_F(PlaylistReadingTest, PlaylistThatCannotBeOpenedOrReadFails) {
  EXPECT_THROW(AppendM3uEntries(tracks, true, "C:\\lists\\none.m3u"), IoError);
  try {
    AppendPlsEntries(tracks, true, "C:\\lists\\none.pls");
    ADD_FAILURE() << "no error";
  } catch (const IoError& e) {
    EXPECT_STREQ(e.what(), "C:\\lists\\none.pls\rThe system cannot find the file specified.");
  }

  fs.AddFile(kM3u, "#EXTM3U\nC:\\m\\one.mp3\n");
  faulty.Inject({FaultOp::kOpenRead, 0, 0, "Access is denied."});
  try {
    AppendM3uEntries(tracks, true, kM3u);
    ADD_FAILURE() << "no error";
  } catch (const IoError& e) {
    EXPECT_STREQ(e.what(), "C:\\lists\\a.m3u\rAccess is denied.");
  }
  EXPECT_EQ(tracks.FileCount(), 0);
}

TEST_F(PlaylistReadingTest, ReadErrorMidwayKeepsTheRowsOfTheLinesReadBefore) {
  // Longer than one read: the entries of the first chunk are in when the
  // second read fails, whether the lines are ASCII (handed on as they come)
  // or one early line is not (the rest is then held to decide the encoding).
  const std::string entry = "C:\\m\\one.mp3\r\n";
  for (const std::string first : {"C:\\m\\two.mp3\r\n", "C:\\m\\caf\xC3\xA9.mp3\r\n"}) {
    SCOPED_TRACE(first);
    tracks.ClearTrackList();
    std::string text = "#EXTM3U\r\n" + first;
    while (text.size() < 2 * kPlaylistReadChunk) text += entry;
    fs.AddFile(kM3u, text);
    fs.AddFile(TextFromUtf8(first.substr(0, first.size() - 2)), "audio");
    faulty.Inject({FaultOp::kRead, /*skip=*/1, 0, "The device is not ready."});
    try {
      AppendM3uEntries(tracks, /*read_tags=*/false, kM3u);
      ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
      EXPECT_STREQ(e.what(), "C:\\lists\\a.m3u\rThe device is not ready.");
    }
    EXPECT_TRUE(faulty.AllFired());
    // Every line the first read holds whole, the header aside.
    const auto whole_lines = std::count(text.begin(), text.begin() + kPlaylistReadChunk, '\n') - 1;
    EXPECT_EQ(tracks.FileCount(), static_cast<int>(whole_lines));
    EXPECT_EQ(Column(1).front(), TextFromUtf8(first.substr(0, first.size() - 2)));
    EXPECT_EQ(Column(1).back(), "C:\\m\\one.mp3");
    EXPECT_EQ(fs.OpenCount(), 0);  // closed on the error's way out
  }
}

TEST_F(PlaylistReadingTest, ShortReadsGiveTheSameRows) {
  const std::string text =
      "#EXTM3U\r\nC:\\m\\one.mp3\r\n#EXTINF:1,x\r\nC:\\m\\gone.mp3\r\nC:\\m\\two.mp3";
  faulty.Inject({FaultOp::kShortRead, 0, 3, "", /*once=*/false});
  EXPECT_EQ(M3u(text, /*tags=*/false).missing, 1);
  EXPECT_EQ(Column(1), (Texts{"C:\\m\\one.mp3", "C:\\m\\two.mp3"}));
}

TEST_F(PlaylistReadingTest, BadBytesNeverCrashAndCountAsMissingEntries) {
  // Binary garbage with NULs, CRs and very long lines after each first line.
  std::string garbage;
  for (int i = 0; i < 200000; ++i) garbage.push_back(static_cast<char>((i * 2654435761u) >> 13));
  const std::string huge(10 * 1024 * 1024, 'F');
  std::string body = garbage + "\n\0C:\\m\\one.mp3\n"s + "C:\\m\\one.mp3\0tail\n"s + huge +
                     "ile\n" + "File=" + huge + "\n";

  // Count what each reader must see, line by line, from the lines themselves.
  auto count_lines = [&](const std::string& header, bool pls) {
    fs.AddFile(kM3u, header + body);
    auto file = fs.Open(kM3u, OpenMode::kRead);
    PlaylistLines lines(*file);
    std::string line, path;
    lines.Next(line);
    int entries = 0;
    while (lines.Next(line)) {
      if (pls)
        entries += PlsEntryPath(line, path) ? 1 : 0;
      else
        entries += !line.empty() && line[0] != '#';
    }
    return entries;
  };
  const int m3u_entries = count_lines("#EXTM3U\n", false);
  const int pls_entries = count_lines("[playlist]\n", true);
  ASSERT_GT(m3u_entries, 3);
  ASSERT_GE(pls_entries, 2);  // at least the two long lines

  PlaylistReadResult m3u = M3u("#EXTM3U\n" + body);
  EXPECT_EQ(m3u.missing, m3u_entries);  // no line names a file exactly
  PlaylistReadResult pls = Pls("[playlist]\n" + body);
  EXPECT_EQ(pls.missing, pls_entries);
  EXPECT_EQ(tracks.FileCount(), 0);
  EXPECT_EQ(fs.OpenCount(), 0);
}

// A playlist's lines become the program's text by the file's encoding, and
// its entries then name the files the list holds.
TEST_F(PlaylistReadingTest, EntriesAreReadInTheEncodingTheMarkTheNameOrTheBytesGive) {
  const std::string bjork = TextFromUtf16(u"C:\\m\\Bj\u00F6rk.mp3");
  const std::string kino = TextFromUtf16(u"C:\\m\\\u041A\u0438\u043D\u043E.mp3");
  fs.AddFile(bjork, SilentFrames(2) + MakeTrailer({"Joga", "B"}));
  fs.AddFile(kino, SilentFrames(2) + MakeTrailer({"Gruppa", "K"}));
  const std::string mark = "\xEF\xBB\xBF";
  const std::string bjork_utf8 = "C:\\m\\Bj\xC3\xB6rk.mp3", bjork_1252 = "C:\\m\\Bj\xF6rk.mp3";
  const std::string kino_utf8 = "C:\\m\\\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE.mp3";
  const struct {
    const char* name;
    const char* path;
    std::string bytes;
    bool refused;
    int missing;
    Texts found;
    bool needs_utf8;
  } cases[] = {
      {"legacy M3U", kM3u, "#EXTM3U\r\n" + bjork_1252 + "\r\n", false, 0, {bjork}, false},
      {"UTF-8 M3U", kM3u, "#EXTM3U\r\n" + bjork_utf8 + "\r\n", false, 0, {bjork}, false},
      {"header after a mark",
       kM3u,
       mark + "#EXTM3U\r\n" + bjork_utf8 + "\r\n",
       false,
       0,
       {bjork},
       false},
      {"UTF-8 under a .m3u8 name",
       "C:\\lists\\a.m3u8",
       "#EXTM3U\n" + bjork_utf8 + "\n",
       false,
       0,
       {bjork},
       false},
      {"legacy bytes under a .m3u8 name name no file",
       "C:\\lists\\a.m3u8",
       "#EXTM3U\n" + bjork_1252 + "\n",
       false,
       1,
       {},
       false},
      {"a mark makes it UTF-8 even so",
       kM3u,
       mark + "#EXTM3U\n" + bjork_1252 + "\n",
       false,
       1,
       {},
       false},
      {"PLS after a mark",
       kPls,
       mark + "[playlist]\r\nFile1=" + bjork_utf8 + "\r\n",
       false,
       0,
       {bjork},
       false},
      {"legacy PLS", kPls, "[playlist]\r\nFile1=" + bjork_1252 + "\r\n", false, 0, {bjork}, false},
      {"the mark alone", kM3u, mark, true, 0, {}, false},
      {"two marks", kM3u, mark + mark + "#EXTM3U\r\n" + bjork_utf8 + "\r\n", true, 0, {}, false},
      {"Cyrillic in UTF-8",
       kM3u,
       "#EXTM3U\r\n" + kino_utf8 + "\r\n" + bjork_utf8,
       false,
       0,
       {kino, bjork},
       true},
  };
  for (const auto& c : cases) {
    if (c.needs_utf8 && ActiveCodePage() != kUtf8CodePage) continue;
    SCOPED_TRACE(c.name);
    tracks.ClearTrackList();
    fs.AddFile(c.path, c.bytes);
    const bool pls = FileExtension(c.path) == ".pls";
    const PlaylistReadResult result =
        pls ? AppendPlsEntries(tracks, true, c.path) : AppendM3uEntries(tracks, true, c.path);
    EXPECT_EQ(result.refused, c.refused);
    EXPECT_EQ(result.missing, c.missing);
    EXPECT_EQ(Column(kFilenameColumn), c.found);
  }
  // The tags of the file found are read too.
  tracks.ClearTrackList();
  M3u("#EXTM3U\r\n" + bjork_1252 + "\r\n");
  EXPECT_EQ(Column(kArtistColumn), (Texts{"B"}));
  EXPECT_EQ(Column(kTitleColumn), (Texts{"Joga"}));
}

TEST(IsM3u8Name, TheExtensionM3u8InAnyLetterCase) {
  const struct {
    const char* path;
    bool m3u8;
  } cases[] = {{"C:\\a\\list.m3u8", true},
               {"LIST.M3U8", true},
               {"x.M3u8", true},
               {"C:\\a\\list.m3u", false},
               {"list.m3u8.txt", false},
               {"C:\\a.m3u8\\list", false},
               {"m3u8", false},
               {"", false}};
  for (const auto& c : cases) EXPECT_EQ(IsM3u8Name(c.path), c.m3u8) << c.path;
}

// The extension that picks the reader: from the name's last ".", the dot
// included, never from a folder's name.
TEST(FileExtension, FromTheLastDotOfTheName) {
  struct Case {
    const char* path;
    const char* extension;
  } cases[] = {{"C:\\a\\b.m3u", ".m3u"},
               {"C:\\a\\LIST.M3U", ".M3U"},
               {"b.tar.pls", ".pls"},
               {"C:\\a.m3u\\list", ""},
               {"C:x.pls", ".pls"},
               {"C:.m3u", ".m3u"},
               {"C:\\a.b\\.m3u", ".m3u"},
               {"name.", "."},
               {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(FileExtension(c.path), c.extension) << c.path;
}

}  // namespace
}  // namespace tarvolin
