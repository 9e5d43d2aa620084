// The "File Info" page without its window: the digits "Update" takes from
// its track boxes, the refusal of a number a trailer cannot hold, a track
// byte as the box shows it, what "Update" writes into the ID3v2 tag, and the
// texts the copy buttons fit into the ID3v1 boxes.
#include "tags/file_info_page.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "platform/text_codec.h"

namespace tarvolin {
namespace {

// Runs the text functions of the page on tables of inputs, without a window or a file. Typed track
// texts are reduced to digits, with a slash kept for ID3v2, and a number above 255 is refused with
// a message. For ID3v2, the state of the group as shown and the state now go into PlanId3v2Update,
// which answers with a change and the fields to set; the track rules tested before it decide what
// its track field holds. For the way from ID3v2 to ID3v1, texts are cut to 30 characters, the
// total is dropped and the genre name becomes a byte.
TEST(ParseTrackNumber, TakesTheDigitsAloneInTheirOrder) {
  struct Case {
    const char* text;
    const char* digits;
    int value;
    bool fits;
  } cases[] = {
      {"12", "12", 12, true},
      {"1a2", "12", 12, true},
      {"0", "0", 0, true},
      {"007", "007", 7, true},
      {"255", "255", 255, true},
      {"256", "256", 256, false},
      {"3x00", "300", 300, false},
      {"", "", 0, true},
      {"x-", "", 0, true},
      {" 4/12", "412", 412, false},  // a "n/total" text keeps both numbers' digits
      // Held at 100000: a long run of digits never overflows.
      {"99999999999999999999", "99999999999999999999", 100000, false},
      // Other digits of Unicode are not digits here: superscript, full-width
      // and Arabic-Indic ones, in UTF-8.
      {"\xC2\xB2\xC2\xB3", "", 0, true},
      {"\xEF\xBC\x91\xEF\xBC\x92", "", 0, true},
      {"\xD9\xA1\xD9\xA2", "", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TypedTrackNumber track = ParseTrackNumber(c.text);
    EXPECT_EQ(track.digits, c.digits);
    EXPECT_EQ(track.value, c.value);
    // Given goes by the digits and not by the value: "0" and "x-" both have the value 0, yet "0"
    // counts as a number typed and "x-" does not.
    EXPECT_EQ(track.Given(), !std::string(c.digits).empty());
    // The limit is what one byte holds, so 255 fits and 256 does not. An empty text fits too,
    // which lets an empty track box pass.
    EXPECT_EQ(track.Fits(), c.fits);
  }
}

// The message prints the parsed value and not the digits as typed, so "000256" appears as 256 and
// the stray letter of "3x00" is gone.
TEST(TrackTooLargeText, ShowsTheNumberWithoutLeadingZeros) {
  EXPECT_EQ(TrackTooLargeText(ParseTrackNumber("3x00")),
            "Track number 300 is too large: at most 255");
  EXPECT_EQ(TrackTooLargeText(ParseTrackNumber("000256")),
            "Track number 256 is too large: at most 255");
}

// Zero becomes an empty text and not "0", so a track byte of 0 leaves the box looking as if no
// number were stored.
TEST(TrackText, NothingForZero) {
  EXPECT_EQ(TrackText(0), "");
  EXPECT_EQ(TrackText(1), "1");
  EXPECT_EQ(TrackText(255), "255");
}

TEST(Id3v2TrackText, KeepsANumberAndATotal) {
  // Digits are kept with their leading zeros, and so is the first slash, as long as a digit stands
  // on either side of it. Later slashes vanish and the digits around them join: "5/1/2" gives
  // "5/12". The bare slash of "5/" survives because Id3v2TrackToWrite reads it as a wish to drop
  // the total.
  const std::pair<const char*, const char*> cases[] = {
      {"5", "5"},
      {"5/12", "5/12"},
      {" 05 / 12 ", "05/12"},
      {"5/", "5/"},
      {"5/x", "5/"},
      {"/12", "/12"},
      {"/", ""},
      {"/x", ""},
      {"a5b/1c2", "5/12"},
      {"5/1/2", "5/12"},
      {"", ""},
      {"-3", "3"},
      {"x", ""},
      {"1234567", "1234567"},
      {"\xC2\xB2", ""},  // a superscript two is no digit here
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Id3v2TrackText(text), expected);
  }
}

// This overload takes the number and the total as integers, with 0 for a part that is absent. A
// total without a number keeps its slash, since "12" alone would read as track 12.
TEST(Id3v2TrackText, ShowsTheTotalOfARead) {
  EXPECT_EQ(Id3v2TrackText(3, 12), "3/12");
  EXPECT_EQ(Id3v2TrackText(3, 0), "3");
  EXPECT_EQ(Id3v2TrackText(0, 0), "");
  EXPECT_EQ(Id3v2TrackText(0, 12), "/12");
}

// The shown total stays unless the user changes it.
TEST(Id3v2TrackToWrite, KeepsTheTotalUnlessChanged) {
  // What is typed decides between three outcomes. "4" over "3/12" takes over the shown total and
  // gives "4/12"; "4/" drops it and gives "4"; an empty text gives an empty result, total
  // included, so the frame can be removed.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      // shown, typed, written
      {"3/12", "4", "4/12"}, {"3/12", "4/10", "4/10"}, {"3/12", "4/", "4"},
      {"3/12", "", ""},      {"3/12", "3", "3/12"},    {"3", "4", "4"},
      {"", "4", "4"},        {"", "4/", "4"},          {"3/", "4", "4"},
      {"", "", ""},          {"/12", "4", "4/12"},     {"/12", "/12", "/12"},
      {"/12", "", ""},
  };
  for (const auto& [shown, typed, written] : cases) {
    SCOPED_TRACE(std::string(shown) + " then " + typed);
    EXPECT_EQ(Id3v2TrackToWrite(shown, typed), written);
  }
}

// The count is in characters, neither bytes nor UTF-16 units. Thirty-five two-byte letters cut at
// 30 leave 60 bytes, and "x", the four-byte note and "y" cut at 2 keep the note whole. A cut by
// bytes could end inside a character and leave invalid UTF-8.
TEST(Id3v1BoxCut, CutsBetweenCharactersWhateverTheirBytes) {
  const std::string zhe = TextFromUtf16(u"\u0416");       // two bytes in UTF-8
  const std::string sun = TextFromUtf16(u"\u65E5");       // three
  const std::string note = TextFromUtf16(u"\U0001D11E");  // four, a surrogate pair in UTF-16
  auto times = [](const std::string& text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
  };
  struct Case {
    std::string text;
    size_t n;
    std::string expected;
  } cases[] = {
      {"abcdef", 4, "abcd"},
      {"abc", 4, "abc"},
      {"", 4, ""},
      {times(zhe, 35), 30, times(zhe, 30)},
      {"a" + times(sun, 40), 30, "a" + times(sun, 29)},
      {times(note, 3), 2, times(note, 2)},
      {"x" + note + "y", 2, "x" + note},
      {zhe + sun + note, 3, zhe + sun + note},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextPrefix(c.text, c.n), c.expected);
  }
}

// The fields an edit sets, as one line: "title=New;artist=;" (an empty
// text removes the frame).
std::string SetFields(const Id3v2Edit& edit) {
  std::string out;
  // The order of these slots fixes the order in the expected strings, so a track and a genre set
  // together read "track=6/12;genre=Chiptune;" and never the other way round.
  const std::pair<const char*, const std::optional<std::string>*> slots[] = {
      {"title", &edit.title},    {"artist", &edit.artist}, {"album", &edit.album},
      {"year", &edit.year},      {"track", &edit.track},   {"genre", &edit.genre},
      {"comment", &edit.comment}};
  for (const auto& [name, slot] : slots)
    if (*slot) out += std::string(name) + "=" + **slot + ";";
  return out;
}

TEST(PlanId3v2Update, WritesOnlyWhatChangedCreatesAndRemoves) {
  // The fields stand in the order title, artist, album, year, track, genre, comment; the lists
  // without names further down rely on it.
  const Id3v2Fields shown = {"Title", "Artist", "Album", "2004", "5", "Rock", "Comment"};
  const Id3v2Fields none;
  // Copies the shown fields and applies one edit, so a case differs from the shown state in
  // nothing but what its lambda touches.
  auto with = [&](auto change) {
    Id3v2Fields fields = shown;
    change(fields);
    return fields;
  };
  struct Case {
    const char* name;
    // The flag that opens a state says whether the group is ticked, that is, whether the file has
    // a tag (shown) or should have one (now). The pair picks the change: false to true creates,
    // true to false removes, false to false does nothing whatever was typed.
    Id3v2GroupState shown, now;
    Id3v2Change change;
    const char* fields;
  } cases[] = {
      {"nothing changed", {true, shown}, {true, shown}, Id3v2Change::kNone, ""},
      {"the title",
       {true, shown},
       {true, with([](Id3v2Fields& f) { f.title = "New"; })},
       Id3v2Change::kWrite,
       "title=New;"},
      {"the track and the genre",
       {true, shown},
       {true, with([](Id3v2Fields& f) {
          f.track = "6/12";
          f.genre = "Chiptune";
        })},
       Id3v2Change::kWrite,
       "track=6/12;genre=Chiptune;"},
      {"an emptied artist removes its frame",
       {true, shown},
       {true, with([](Id3v2Fields& f) { f.artist = ""; })},
       Id3v2Change::kWrite,
       "artist=;"},
      {"every field",
       {true, shown},
       {true, {"T", "A", "B", "1999", "1", "Pop", "C"}},
       Id3v2Change::kWrite,
       "title=T;artist=A;album=B;year=1999;track=1;genre=Pop;comment=C;"},
      {"a letter's case is a change",
       {true, shown},
       {true, with([](Id3v2Fields& f) { f.comment = "comment"; })},
       Id3v2Change::kWrite,
       "comment=comment;"},
      {"ticked on a file without a tag: every non-empty field",
       {false, none},
       {true, with([](Id3v2Fields& f) {
          // On a file without a tag an empty field has no frame to remove, so it must stay unset
          // here. With a tag shown, the same emptying gives "artist=;".
          f.album = "";
          f.genre = "";
        })},
       Id3v2Change::kWrite,
       "title=Title;artist=Artist;year=2004;track=5;comment=Comment;"},
      {"ticked with nothing typed: an empty tag",
       {false, none},
       {true, none},
       Id3v2Change::kWrite,
       ""},
      {"unticked: removed, whatever the fields",
       {true, shown},
       {false, none},
       Id3v2Change::kRemove,
       ""},
      {"unticked with edits: removed",
       {true, shown},
       {false, with([](Id3v2Fields& f) { f.title = "New"; })},
       Id3v2Change::kRemove,
       ""},
      {"a number alone keeps the total",
       {true, with([](Id3v2Fields& f) { f.track = "5/12"; })},
       {true, with([](Id3v2Fields& f) { f.track = "6"; })},
       Id3v2Change::kWrite,
       "track=6/12;"},
      {"the number as shown, the total hidden: no change",
       {true, with([](Id3v2Fields& f) { f.track = "5/12"; })},
       {true, with([](Id3v2Fields& f) { f.track = "5"; })},
       Id3v2Change::kNone,
       ""},
      {"a slash without a total drops it",
       {true, with([](Id3v2Fields& f) { f.track = "5/12"; })},
       {true, with([](Id3v2Fields& f) { f.track = "5/"; })},
       Id3v2Change::kWrite,
       "track=5;"},
      {"an emptied track removes its frame",
       {true, with([](Id3v2Fields& f) { f.track = "5/12"; })},
       {true, with([](Id3v2Fields& f) { f.track = ""; })},
       Id3v2Change::kWrite,
       "track=;"},
      {"no tag shown, none asked for",
       {false, none},
       {false, with([](Id3v2Fields& f) { f.title = "New"; })},
       Id3v2Change::kNone,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Id3v2Plan plan = PlanId3v2Update(c.shown, c.now);
    // The fields alone cannot tell the cases apart: "nothing changed", "an empty tag" and
    // "unticked" all expect an empty string and differ in the change.
    EXPECT_EQ(plan.change, c.change);
    EXPECT_EQ(SetFields(plan.edit), c.fields);
  }
}

TEST(FitIntoId3v1Boxes, CutsTextsKeepsTheNumberAndFindsTheGenre) {
  const std::string zhe = TextFromUtf16(u"\u0416");
  std::string long_text;
  for (int i = 0; i < 40; ++i) long_text += zhe;
  const Id3v1BoxTexts texts = FitIntoId3v1Boxes(
      {long_text, "Artist", std::string(31, 'a'), "2004", "5/12", "hard rock", long_text + "x"});
  EXPECT_EQ(texts.title, TextPrefix(long_text, 30));
  // The letter takes one UTF-16 unit, so 30 units are 30 characters; in UTF-8 the same text is 60
  // bytes.
  EXPECT_EQ(TextToUtf16(texts.title).size(), 30u);
  EXPECT_EQ(texts.artist, "Artist");
  EXPECT_EQ(texts.album, std::string(30, 'a'));
  EXPECT_EQ(texts.year, "2004");
  // The comment differs from the title in its 41st character alone, which the cut at 30 removes.
  EXPECT_EQ(texts.comment, texts.title);
  EXPECT_EQ(texts.track, "5");
  EXPECT_EQ(texts.genre, 79);  // "Hard Rock", whatever the case

  struct Case {
    const char* track;
    const char* genre;
    const char* shown_track;
    uint8_t byte;
  } cases[] = {
      {"", "", "", 255},
      {"12", "Blues", "12", 0},
      {"1000", "Rock", "1000", 17},  // whole, for "Update" to refuse
      {"/3", "Chiptune", "", 255},   // no such genre in the table
      {"007/9", "punk rock", "007", 121},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.track);
    const Id3v1BoxTexts fitted = FitIntoId3v1Boxes({"", "", "", "", c.track, c.genre, ""});
    EXPECT_EQ(fitted.track, c.shown_track);
    // 255 stands for no genre, both for an empty name and for one the table lacks. It cannot be 0,
    // which is "Blues".
    EXPECT_EQ(fitted.genre, c.byte);
  }
}

}  // namespace
}  // namespace tarvolin
