/*
 * Checks the lines made from a track list: which rows give one, how they are numbered and sorted,
 * and how they join into one text. MakeList fills a TrackList, Build runs it through
 * BuildAnnotationLines with an ASCII upper-casing and counts the calls of the step callback, and
 * the tests compare lines and steps. A step is due for each row, skipped or not. Sorting, joining
 * and splitting work on lines alone and need no list.
 */
#include "playlists/annotation_maker.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/text_codec.h"

namespace tarvolin {
namespace {

using Lines = std::vector<std::string>;

struct Row {
  std::string path, artist, title;
};

// A list whose cells hold exactly these texts (an append would turn an empty
// artist into a blank).
TrackList MakeList(const std::vector<Row>& rows) {
  TrackList list;
  list.WriteHeader();
  for (const Row& row : rows) {
    list.AppendTrack(row.path, row.artist, row.title);
    // Taken after the append, the count is the row of the track just added.
    const int r = list.FileCount();
    list.SetCell(kArtistColumn, r, row.artist);
    list.SetCell(kTitleColumn, r, row.title);
  }
  return list;
}

std::string AsciiUpper(const std::string& text) {
  std::string upper = text;
  // The cast keeps toupper defined for bytes from 80 up, which are negative where char is signed.
  // In the default C locale they come back unchanged, which the test with the accented e relies
  // on.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

struct Built {
  Lines lines;
  int steps = 0;
};

Built Build(const TrackList& list, AnnotationOptions options) {
  Built built;
  built.lines = BuildAnnotationLines(list, options, AsciiUpper, [&built] { ++built.steps; });
  return built;
}

AnnotationOptions Mode(AnnotationMode mode, bool add_number, bool from_file_name) {
  AnnotationOptions options;
  options.mode = mode;
  options.add_number = add_number;
  options.number_from_file_name = from_file_name;
  return options;
}

// An artist's place is its last row: in A, B, A, C, B those are rows 3, 4 and 5, so A, C, B come
// out as 1, 2 and 3. The comparison ignores letter case but not blanks, and the spelling shown is
// the last row's.
TEST(AnnotationText, EachArtistOnceAtItsLastRowLetterCaseIgnored) {
  struct Case {
    const char* what;
    std::vector<std::string> artists;
    Lines plain, numbered;
  } cases[] = {
      {"X, Y, X", {"X", "Y", "X"}, {"Y", "X"}, {"1. Y", "2. X"}},
      {"spelled as the later row", {"Abba", "ABBA", "abba"}, {"abba"}, {"1. abba"}},
      {"numbered by place, not by row",
       {"A", "B", "A", "C", "B"},
       {"A", "C", "B"},
       {"1. A", "2. C", "3. B"}},
      {"empty artists skipped, a blank is an artist",
       {"", " ", "", "Q"},
       {" ", "Q"},
       {"1.  ", "2. Q"}},
      {"blanks count", {"X", "X ", " X"}, {"X", "X ", " X"}, {"1. X", "2. X ", "3.  X"}},
      {"nothing but empty artists", {"", ""}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Row> rows;
    for (const std::string& artist : c.artists) {
      // The names run 05.mp3, 06.mp3 and so on, so a number taken from the file name would not
      // match the expected 1, 2, 3.
      rows.push_back({"C:\\m\\0" + std::to_string(rows.size() + 5) + ".mp3", artist, "Title"});
    }
    const TrackList list = MakeList(rows);
    const int count = static_cast<int>(rows.size());
    // "Get from filename" plays no part in this mode.
    for (bool from_file_name : {false, true}) {
      Built plain = Build(list, Mode(AnnotationMode::EachArtistOnce, false, from_file_name));
      EXPECT_EQ(plain.lines, c.plain);
      EXPECT_EQ(plain.steps, count);  // skipped rows step too
      Built numbered = Build(list, Mode(AnnotationMode::EachArtistOnce, true, from_file_name));
      EXPECT_EQ(numbered.lines, c.numbered);
      EXPECT_EQ(numbered.steps, count);
    }
  }
}

TEST(AnnotationText, EachArtistOnceComparesByTheGivenUpperCasing) {
  // The window layer passes the locale's rules; here a rule that also folds
  // the accented e onto the plain one.
  const std::string cafe = TextFromUtf16(u"Caf\u00E9");
  // Under fold both names become CAFE and the later row's spelling wins; under AsciiUpper the
  // accented letter keeps them apart and both stay.
  const TrackList list = MakeList({{"C:\\a.mp3", cafe, "t"}, {"C:\\b.mp3", "CAFE", "t"}});
  auto fold = [](const std::string& text) {
    const std::string accented = TextFromUtf16(u"\u00E9");
    std::string upper = AsciiUpper(text);
    // Ends because the E put in does not contain the text searched for.
    for (size_t at; (at = upper.find(accented)) != std::string::npos;)
      upper.replace(at, accented.size(), "E");
    return upper;
  };
  EXPECT_EQ(BuildAnnotationLines(list, Mode(AnnotationMode::EachArtistOnce, false, false), fold),
            Lines{"CAFE"});
  EXPECT_EQ(
      BuildAnnotationLines(list, Mode(AnnotationMode::EachArtistOnce, false, false), AsciiUpper),
      (Lines{cafe, "CAFE"}));
}

TEST(AnnotationText, TitlesAndDetailedLinesByTheirOptions) {
  const TrackList list = MakeList({
      {"C:\\m\\07 Song.mp3", "Art", "Song"},
      {"C:\\m\\03 Nothing.mp3", "", ""},       // skipped
      {"C:\\m\\Plain.mp3", "", "Lone title"},  // no digit in its name
      {"C:\\m\\x 12.mp3", " ", ""},            // a blank artist keeps the row
  });
  using M = AnnotationMode;
  // The file name option matters only together with add_number. The name's digits are then copied
  // as written, 07 with its zero, and a name without digits leaves just the dot. Otherwise the
  // number is the row's own, so the skipped second row leaves a gap between 1 and 3.
  struct Case {
    AnnotationOptions options;
    Lines lines;
  } cases[] = {
      {Mode(M::TitlesOnly, false, false), {"Song", "Lone title", ""}},
      {Mode(M::TitlesOnly, false, true), {"Song", "Lone title", ""}},
      {Mode(M::TitlesOnly, true, true), {"07. Song", ". Lone title", "12. "}},
      {Mode(M::TitlesOnly, true, false), {"1. Song", "3. Lone title", "4. "}},
      {Mode(M::Detailed, false, false), {"Art - Song", " - Lone title", "  - "}},
      {Mode(M::Detailed, false, true), {"Art - Song", " - Lone title", "  - "}},
      {Mode(M::Detailed, true, true), {"07. Art - Song", ".  - Lone title", "12.   - "}},
      {Mode(M::Detailed, true, false), {"1. Art - Song", "3.  - Lone title", "4.   - "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "mode " << static_cast<int>(c.options.mode) << " number "
                 << c.options.add_number << " from name " << c.options.number_from_file_name);
    Built built = Build(list, c.options);
    EXPECT_EQ(built.lines, c.lines);
    EXPECT_EQ(built.steps, 4);
  }
}

TEST(AnnotationText, AnEmptyListGivesNoLineAndNoStep) {
  const TrackList list = MakeList({});
  for (AnnotationMode mode :
       {AnnotationMode::EachArtistOnce, AnnotationMode::TitlesOnly, AnnotationMode::Detailed}) {
    Built built = Build(list, Mode(mode, true, true));
    EXPECT_TRUE(built.lines.empty());
    EXPECT_EQ(built.steps, 0);
  }
}

// Old numbers are cut before the sort and new ones added after it. Cutting "9. Mr. X" through its
// first dot leaves a blank in front, hence two blanks after the new number. That blank takes part
// in the sort: "2. b" is compared as a blank and b, so it comes before the uncut "a".
TEST(AnnotationText, SortStep) {
  struct Case {
    const char* what;
    Lines lines;
    bool add_number;
    Lines sorted;
  } cases[] = {
      {"renumbered by sorted place, two blanks after the dot",
       {"12. Zeta", "3. alpha", "7. Beta"},
       true,
       {"1.  alpha", "2.  Beta", "3.  Zeta"}},
      {"only up to the first dot", {"9. Mr. X", "2. Dr. Y"}, true, {"1.  Dr. Y", "2.  Mr. X"}},
      {"a line without a dot stays whole", {"2. b", "a"}, true, {"1.  b", "2. a"}},
      {"a name's number gone too", {". Lone", "07. Art"}, true, {"1.  Art", "2.  Lone"}},
      {"without numbers the lines sort whole", {"b", "12. c", "a"}, false, {"12. c", "a", "b"}},
      {"equal lines all stay, in their order",
       {"b", "x", "B", "a", "x"},
       false,
       {"a", "b", "B", "x", "x"}},
      {"nothing to sort", {}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SortAnnotationLines(c.lines, c.add_number), c.sorted);
  }
}

TEST(AnnotationText, TextLinesJoinWithCrLfAndSplitBack) {
  struct Case {
    Lines lines;
    std::string text;
  } cases[] = {
      {{}, ""},
      {{"a"}, "a"},
      {{"a", "b"}, "a\r\nb"},
      {{"a", ""}, "a\r\n"},
      {{"", "", "c"}, "\r\n\r\nc"},
      {{"a\nb", "c\rd"}, "a\nb\r\nc\rd"},  // only CR LF breaks a line
  };
  // An empty text splits into no line, while a CR LF at the end is followed by one more, empty
  // line.
  for (const Case& c : cases) {
    EXPECT_EQ(JoinTextLines(c.lines), c.text);
    EXPECT_EQ(SplitTextLines(c.text), c.lines) << c.text;
  }
}

}  // namespace
}  // namespace tarvolin
