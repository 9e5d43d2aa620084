#include "tracklist/track_list.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvolin {
namespace {

// Tells HoldsInvariants whether the last row must be blank or may hold the cells of an append that
// has not been committed.
enum class Spare { kEmpty, kInProgress };

// Every rule the list keeps at rest (and, with kInProgress, while an append
// has written into the spare row).
::testing::AssertionResult HoldsInvariants(const TrackList& list, Spare spare = Spare::kEmpty) {
  const int count = list.RowCount();
  // Header and spare row are present even with no files, so 2 is the smallest legal count, and
  // three files give a RowCount of 5.
  if (count < 2) return ::testing::AssertionFailure() << "RowCount " << count;
  if (list.FileCount() != count - 2)
    return ::testing::AssertionFailure() << "FileCount " << list.FileCount();
  const char* header[] = {"Num", "Filename", "Artist", "Title"};
  for (int c = 0; c < kTrackListColumns; ++c) {
    if (list.Cell(c, 0) != header[c])
      return ::testing::AssertionFailure()
             << "header cell " << c << " is '" << list.Cell(c, 0) << "'";
  }
  for (int r = 1; r <= list.FileCount(); ++r) {
    // A row blanked in place (all four cells emptied) is no file and has no
    // number until the next removal renumbers it.
    bool blanked = true;
    // One non-empty cell is enough for the row to count as a file again, and then its number must
    // match its position.
    for (int c = 0; c < kTrackListColumns; ++c) blanked = blanked && list.Cell(c, r).empty();
    if (!blanked && list.Cell(kNumColumn, r) != std::to_string(r))
      return ::testing::AssertionFailure()
             << "row " << r << " numbered '" << list.Cell(kNumColumn, r) << "'";
  }
  if (spare == Spare::kEmpty) {
    for (int c = 0; c < kTrackListColumns; ++c) {
      if (!list.Cell(c, count - 1).empty())
        return ::testing::AssertionFailure()
               << "spare row cell " << c << " holds '" << list.Cell(c, count - 1) << "'";
    }
  }
  // Reading outside the grid must give an empty string. Rows -1, count and count + 1 lie just past
  // both ends, and the loop also covers the corners where the column is outside as well.
  for (int c = -1; c <= kTrackListColumns; ++c) {
    for (int r : {-1, count, count + 1}) {
      if (!list.Cell(c, r).empty())
        return ::testing::AssertionFailure() << "cell " << c << "," << r << " outside the list";
    }
  }
  for (int r = 0; r < count; ++r) {
    if (!list.Cell(-1, r).empty() || !list.Cell(kTrackListColumns, r).empty())
      return ::testing::AssertionFailure() << "a column outside 0 to 3 in row " << r;
  }
  // The current row may be the spare row but not the header, hence 1 to count - 1. The selection
  // must also contain it: with row 3 current, 2..4 is legal and 4..5 is not.
  const int row = list.Row();
  const TrackSelection sel = list.Selection();
  if (row < 1 || row > count - 1) return ::testing::AssertionFailure() << "current row " << row;
  if (sel.Top < 1 || sel.Top > row || sel.Bottom < row || sel.Bottom > count - 1)
    return ::testing::AssertionFailure()
           << "selection " << sel.Top << ".." << sel.Bottom << " with current row " << row;
  // The first visible row has the same limits as the current row, so a removal that shortens the
  // list has to pull it back too.
  if (list.TopRow() < 1 || list.TopRow() > count - 1)
    return ::testing::AssertionFailure() << "top row " << list.TopRow();
  return ::testing::AssertionSuccess();
}

// A macro, so that a failure is reported at the line of the test that used it. It demands an empty
// spare row; tests with an append under way call HoldsInvariants with kInProgress instead.
#define EXPECT_INVARIANTS(list) EXPECT_TRUE(HoldsInvariants(list))

// A list with every hook recorded, text measured at 6 pixels a character.
class TrackListTest : public ::testing::Test {
 protected:
  TrackListTest() { InstallHooks(); }

  // A fresh empty list with the same hooks.
  void Reset() {
    // Assigning a new TrackList replaces its hooks as well, so they must be installed again. The
    // recorded clicks, scrolls, counts and status lines are not reset here.
    list_ = TrackList();
    InstallHooks();
  }

  // The hooks capture this and read list_ when they run, so they see whatever state the list is in
  // at that moment.
  void InstallHooks() {
    TrackListHooks& hooks = list_.Hooks();
    // Records the row the list reports during the call, which lets a test prove that the current
    // row had changed before the reaction ran.
    hooks.click = [this] { clicked_rows_.push_back(list_.Row()); };
    hooks.scroll_into_view = [this](int row) { scrolls_.push_back(row); };
    // The check allows a filled spare row because a repaint can come while an append is half
    // written, as when FitColumn runs between AppendToColumn and the commit.
    hooks.repaint = [this] {
      ++repaints_;
      // The view reads the model when it repaints, so it must be sound then.
      EXPECT_TRUE(HoldsInvariants(list_, Spare::kInProgress));
    };
    // A fixed width per character makes the expected widths plain arithmetic: "Artist" measures 6
    // * 6 = 36.
    hooks.measure_text = [this](const std::string& text) {
      ++measures_;
      return static_cast<int>(text.size()) * 6;
    };
    hooks.show_status = [this](const std::string& text) { status_.push_back(text); };
  }

  // Appends files "C:\f1.mp3" ... with artist "Artist i" and title "Title i".
  void AppendFiles(int n) {
    // Counting starts at 1 so that, on an empty list, file i lands in row i and tests can name a
    // row by its file number.
    for (int i = 1; i <= n; ++i) {
      list_.AppendTrack(Path(i), "Artist " + std::to_string(i), "Title " + std::to_string(i));
      EXPECT_INVARIANTS(list_);
    }
  }
  static std::string Path(int i) { return "C:\\f" + std::to_string(i) + ".mp3"; }

  // The Filename cells of the file rows in order. The spare row is left out, while a row blanked
  // in place would show up as an empty string.
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (int r = 1; r <= list_.FileCount(); ++r) paths.push_back(list_.Cell(kFilenameColumn, r));
    return paths;
  }

  TrackList list_;
  std::vector<int> clicked_rows_;
  std::vector<int> scrolls_;
  int repaints_ = 0;
  int measures_ = 0;
  std::vector<std::string> status_;
};

// Uses a bare list instead of the fixture, so no hook is set: each operation must cope with empty
// hooks, where calling an unset std::function would throw.
TEST(TrackListWithoutHooks, StartsEmptyAndRunsEveryOperationQuietly) {
  TrackList list;
  EXPECT_INVARIANTS(list);
  EXPECT_EQ(list.RowCount(), 2);
  EXPECT_EQ(list.FileCount(), 0);
  EXPECT_EQ(list.Row(), 1);
  EXPECT_EQ(list.Selection().Top, 1);
  EXPECT_EQ(list.Selection().Bottom, 1);
  EXPECT_EQ(list.TopRow(), 1);
  for (int c = 0; c < kTrackListColumns; ++c)
    EXPECT_EQ(list.ColumnWidth(c), kDesignColumnWidths[c]);

  list.ShowFileCount();
  list.AppendTrack("C:\\a.mp3", "A", "T");
  EXPECT_INVARIANTS(list);
  list.SetCurrentRow(2);
  EXPECT_INVARIANTS(list);
  EXPECT_EQ(list.Row(), 2);
  // No measure: column 2 keeps its width, "Filename" still gets the rest of
  // the designed grid, which is its designed width.
  list.FitColumn(2);
  EXPECT_INVARIANTS(list);
  EXPECT_EQ(list.ColumnWidth(kArtistColumn), 112);
  EXPECT_EQ(list.ColumnWidth(kFilenameColumn), 297);
  list.RemoveRows(1, 1);
  EXPECT_INVARIANTS(list);
  EXPECT_EQ(list.RowCount(), 2);
}

// The count in the message is FileCount, not RowCount: the empty list has two rows and still
// reports 0 files.
TEST_F(TrackListTest, ShowFileCountWritesTheCount) {
  list_.ShowFileCount();
  AppendFiles(3);
  list_.ShowFileCount();
  EXPECT_INVARIANTS(list_);
  EXPECT_EQ(status_, (std::vector<std::string>{"0 files in list.", "3 files in list."}));
}

TEST_F(TrackListTest, WriteHeaderRestoresTheHeader) {
  list_.Hooks().repaint = nullptr;  // the header is overwritten on purpose
  // Row 0 is open to SetCell like the other rows, so the header can be overwritten and WriteHeader
  // is what restores it.
  EXPECT_TRUE(list_.SetCell(kArtistColumn, 0, "x"));
  list_.WriteHeader();
  EXPECT_INVARIANTS(list_);
}

// One append and the cells expected from it. with_tags selects the overload, since passing empty
// tags and passing no tags give different cells.
struct TagCase {
  const char* name;
  bool with_tags;
  std::string artist, title;
  std::string want_artist, want_title;
};

TEST_F(TrackListTest, AppendTrackFillsTheSpareRowAndCommitsIt) {
  // Without tags the artist and title cells stay empty, while an empty tag is stored as one space.
  // Other text is kept byte for byte; the explicit length 5 is needed because the string holds a
  // NUL that would otherwise end it.
  const TagCase cases[] = {
      {"no tags", false, "", "", "", ""},
      {"empty tags", true, "", "", " ", " "},
      {"tags", true, "Band", "Song", "Band", "Song"},
      {"bytes as given", true, std::string("\xE9t\xE9\0x", 5), "  ", std::string("\xE9t\xE9\0x", 5),
       "  "},
  };
  for (const TagCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    TrackList list;
    if (tc.with_tags) {
      list.AppendTrack("C:\\a.mp3", tc.artist, tc.title);
    } else {
      list.AppendTrack("C:\\a.mp3");
    }
    EXPECT_INVARIANTS(list);
    // Header, the new file and a fresh spare row.
    EXPECT_EQ(list.RowCount(), 3);
    EXPECT_EQ(list.Cell(kNumColumn, 1), "1");
    EXPECT_EQ(list.Cell(kFilenameColumn, 1), "C:\\a.mp3");
    EXPECT_EQ(list.Cell(kArtistColumn, 1), tc.want_artist);
    EXPECT_EQ(list.Cell(kTitleColumn, 1), tc.want_title);
  }
}

// An untagged row must keep its empty cells when the row after it gets tags, so tags have to go to
// the row being appended and no other.
TEST_F(TrackListTest, TagsOfALaterRowStayInTheirOwnRow) {
  list_.AppendTrack("C:\\untagged.mp3");
  EXPECT_INVARIANTS(list_);
  list_.AppendTrack("C:\\tagged.mp3", "Band", "Song");
  EXPECT_INVARIANTS(list_);
  EXPECT_EQ(list_.Cell(kArtistColumn, 1), "");
  EXPECT_EQ(list_.Cell(kTitleColumn, 1), "");
  EXPECT_EQ(list_.Cell(kArtistColumn, 2), "Band");
  EXPECT_EQ(list_.Cell(kTitleColumn, 2), "Song");
}

// Paths are not compared on append: a repeated file gets its own row and its own number.
TEST_F(TrackListTest, TheSamePathTwiceGivesTwoRows) {
  AppendFiles(2);
  list_.AppendTrack("C:\\same.mp3");
  EXPECT_INVARIANTS(list_);
  list_.AppendTrack("C:\\same.mp3");
  EXPECT_INVARIANTS(list_);
  EXPECT_EQ(list_.FileCount(), 4);
  EXPECT_EQ(list_.Cell(kNumColumn, 3), "3");
  EXPECT_EQ(list_.Cell(kNumColumn, 4), "4");
  EXPECT_EQ(list_.Cell(kFilenameColumn, 3), "C:\\same.mp3");
  EXPECT_EQ(list_.Cell(kFilenameColumn, 4), "C:\\same.mp3");
}

TEST_F(TrackListTest, AppendInProgressWritesOnlyTheSpareRow) {
  AppendFiles(2);
  // AppendToColumn writes one cell of the spare row and does not commit it. With two files that is
  // row 3, and RowCount stays at 4 until CommitRow or AppendTrack.
  list_.AppendToColumn(kNumColumn, "3");
  list_.AppendToColumn(kFilenameColumn, "C:\\skipped.mp3");
  list_.AppendToColumn(kArtistColumn, "");
  // A column outside 0 to 3 is ignored without an error.
  list_.AppendToColumn(7, "nowhere");
  EXPECT_TRUE(HoldsInvariants(list_, Spare::kInProgress));
  EXPECT_EQ(list_.RowCount(), 4);
  EXPECT_EQ(list_.Cell(kFilenameColumn, 3), "C:\\skipped.mp3");
  EXPECT_EQ(list_.Cell(kArtistColumn, 3), " ");
  EXPECT_EQ(list_.Cell(kFilenameColumn, 2), Path(2));
  EXPECT_EQ(list_.Cell(kArtistColumn, 2), "Artist 2");

  // The loader skipped that file; the next append overwrites what it wrote.
  list_.AppendTrack("C:\\next.mp3", "B", "S");
  // The skipped file left text in the spare row, so the strict check here also shows that the
  // commit produced a new, blank spare row below it.
  EXPECT_INVARIANTS(list_);
  EXPECT_EQ(list_.Cell(kFilenameColumn, 3), "C:\\next.mp3");
  EXPECT_EQ(list_.Cell(kArtistColumn, 3), "B");
}

TEST_F(TrackListTest, CommitRowNumbersTheRowItCommits) {
  AppendFiles(1);
  // Only the path is written. CommitRow must supply the number itself, taken from the row's
  // position.
  list_.AppendToColumn(kFilenameColumn, "C:\\b.mp3");
  list_.CommitRow();
  EXPECT_INVARIANTS(list_);
  EXPECT_EQ(list_.Cell(kNumColumn, 2), "2");
  EXPECT_EQ(list_.Cell(kFilenameColumn, 2), "C:\\b.mp3");
}

TEST_F(TrackListTest, GrowingKeepsTheCurrentRowAndShrinksTheSelection) {
  AppendFiles(4);
  list_.SetCurrentRow(2);
  // The range 2..4 collapses to the current row as soon as the list grows, and this happens
  // without a click reaction.
  list_.SetSelection(2, 4);
  EXPECT_INVARIANTS(list_);
  clicked_rows_.clear();
  list_.AppendTrack("C:\\x.mp3");
  EXPECT_INVARIANTS(list_);
  EXPECT_EQ(list_.Row(), 2);
  EXPECT_EQ(list_.Selection().Top, 2);
  EXPECT_EQ(list_.Selection().Bottom, 2);
  EXPECT_TRUE(clicked_rows_.empty());
}

TEST_F(TrackListTest, SelectedPathsAreTheFilenameCellsOfTheSelectedRowsInOrder) {
  AppendFiles(4);
  EXPECT_EQ(list_.SelectedPaths(), std::vector<std::string>{Path(1)});
  list_.SetCurrentRow(2);
  list_.SetSelection(4, 2);  // taken in either order
  EXPECT_EQ(list_.SelectedPaths(), (std::vector<std::string>{Path(2), Path(3), Path(4)}));
  // Down into the spare row, which holds no file: only the files count.
  list_.SetSelection(3, 5);
  EXPECT_EQ(list_.SelectedPaths(), (std::vector<std::string>{Path(2), Path(3), Path(4)}));
  EXPECT_FALSE(list_.HoldsFile(5));
  // Nor does a row whose path was blanked.
  list_.SetCell(kFilenameColumn, 3, " ");
  EXPECT_FALSE(list_.HoldsFile(3));
  EXPECT_TRUE(list_.HoldsFile(2));
  EXPECT_EQ(list_.SelectedPaths(), (std::vector<std::string>{Path(2), Path(4)}));
  // The spare row alone is no file at all.
  list_.SetCurrentRow(5);
  EXPECT_TRUE(list_.SelectedPaths().empty());
}

// Moving to another row makes it current, collapses the selection to it, scrolls it into view and
// runs the click hook once. Naming the row that is already current changes nothing.
TEST_F(TrackListTest, SetCurrentRowRunsTheClickReactionOnlyForAnotherRow) {
  AppendFiles(5);
  list_.SetCurrentRow(1);  // already current
  EXPECT_INVARIANTS(list_);
  EXPECT_TRUE(clicked_rows_.empty());
  EXPECT_TRUE(scrolls_.empty());

  list_.SetCurrentRow(4);
  EXPECT_INVARIANTS(list_);
  // The reaction ran once and saw row 4 already current.
  EXPECT_EQ(clicked_rows_, std::vector<int>{4});
  EXPECT_EQ(scrolls_, std::vector<int>{4});
  EXPECT_EQ(list_.Selection().Top, 4);
  EXPECT_EQ(list_.Selection().Bottom, 4);

  list_.SetSelection(3, 5);
  list_.SetCurrentRow(4);  // current: the range stays, no reaction
  EXPECT_INVARIANTS(list_);
  EXPECT_EQ(clicked_rows_.size(), 1u);
  EXPECT_EQ(list_.Selection().Top, 3);
  EXPECT_EQ(list_.Selection().Bottom, 5);

  // With five files the valid rows are 1 to 6. The header, negative rows and anything from 7 up
  // are ignored, not clamped to the nearest row.
  for (int outside : {0, -1, 7, 100}) {
    list_.SetCurrentRow(outside);
    EXPECT_INVARIANTS(list_);
  }
  EXPECT_EQ(list_.Row(), 4);
  EXPECT_EQ(clicked_rows_.size(), 1u);

  list_.SetCurrentRow(6);  // the spare row can be current
  EXPECT_INVARIANTS(list_);
  EXPECT_EQ(clicked_rows_, (std::vector<int>{4, 6}));
}

TEST_F(TrackListTest, SetSelectionKeepsTheCurrentRowAndLeavesOutTheHeader) {
  struct Case {
    int current, top, bottom, want_top, want_bottom;
  };
  // The ends are put in order, limited to rows 1 to 6, then stretched to include the current row.
  // With row 2 current, -4..-1 becomes 1..1 and then 1..2; with row 5 current, 2..3 becomes 2..5.
  const Case cases[] = {
      {3, 2, 4, 2, 4}, {3, 4, 2, 2, 4},   {1, 3, 4, 1, 4},  {5, 2, 3, 2, 5},
      {2, 0, 2, 1, 2}, {2, -4, -1, 1, 2}, {2, 2, 99, 2, 6}, {6, 6, 6, 6, 6},
  };
  AppendFiles(5);
  for (const Case& tc : cases) {
    SCOPED_TRACE(testing::Message()
                 << "current " << tc.current << " range " << tc.top << ".." << tc.bottom);
    list_.SetCurrentRow(tc.current);
    // Choosing the current row may itself have run the click hook, so its record is dropped before
    // SetSelection, which must not run it.
    clicked_rows_.clear();
    list_.SetSelection(tc.top, tc.bottom);
    EXPECT_INVARIANTS(list_);
    EXPECT_EQ(list_.Row(), tc.current);
    EXPECT_EQ(list_.Selection().Top, tc.want_top);
    EXPECT_EQ(list_.Selection().Bottom, tc.want_bottom);
    EXPECT_TRUE(clicked_rows_.empty());
  }
}

// One removal: top and bottom are the range passed to RemoveRows, and want_row is both the current
// row and the whole selection afterwards.
struct RemoveCase {
  const char* name;
  int files;
  int top, bottom;
  int current;
  std::vector<int> remaining;  // numbers of the original files left, in order
  int want_row;
};

TEST_F(TrackListTest, RemoveRowsTakesOutTheFileRowsOfTheRange) {
  // The range is cut to the file rows, and a reversed range removes nothing. The current row keeps
  // its number unless the list became too short, and then it is the new spare row: removing 4..6
  // of five files leaves three, so row 6 becomes 4, while removing 2..3 leaves current row 2 at 2.
  const RemoveCase cases[] = {
      {"inside", 5, 2, 3, 2, {1, 4, 5}, 2},
      {"first row", 5, 1, 1, 1, {2, 3, 4, 5}, 1},
      {"last file row", 5, 5, 5, 5, {1, 2, 3, 4}, 5},
      {"into the spare row", 5, 4, 6, 6, {1, 2, 3}, 4},
      {"the spare row alone", 5, 6, 6, 6, {1, 2, 3, 4, 5}, 6},
      {"beyond the spare row", 5, 7, 9, 3, {1, 2, 3, 4, 5}, 3},
      {"from a file row far beyond", 5, 3, 1000, 5, {1, 2}, 3},
      {"every file", 5, 1, 5, 4, {}, 1},
      {"every row", 5, 1, 6, 6, {}, 1},
      {"from the header", 5, 0, 2, 2, {3, 4, 5}, 2},
      {"top above bottom", 5, 4, 2, 3, {1, 2, 3, 4, 5}, 3},
      {"above the list", 5, -5, -1, 3, {1, 2, 3, 4, 5}, 3},
      {"current row above the range", 5, 4, 5, 2, {1, 2, 3}, 2},
      {"empty list", 0, 1, 1, 1, {}, 1},
      {"one file", 1, 1, 1, 1, {}, 1},
  };
  for (const RemoveCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    Reset();
    TrackList& list = list_;
    AppendFiles(tc.files);
    list.SetCurrentRow(tc.current);
    list.SetSelection(tc.current, tc.current);
    EXPECT_INVARIANTS(list);
    // Neither the setup above nor earlier cases may count: SetCurrentRow can click, and Reset
    // keeps what was recorded.
    clicked_rows_.clear();

    list.RemoveRows(tc.top, tc.bottom);
    EXPECT_INVARIANTS(list);
    std::vector<std::string> want_paths;
    for (int i : tc.remaining) want_paths.push_back(Path(i));
    EXPECT_EQ(Paths(), want_paths);
    EXPECT_EQ(list.RowCount(), static_cast<int>(tc.remaining.size()) + 2);
    // The other cells moved up with their rows.
    for (int r = 1; r <= list.FileCount(); ++r) {
      // Rows count from 1 and the vector from 0, hence r - 1.
      EXPECT_EQ(list.Cell(kArtistColumn, r), "Artist " + std::to_string(tc.remaining[r - 1]));
      EXPECT_EQ(list.Cell(kTitleColumn, r), "Title " + std::to_string(tc.remaining[r - 1]));
    }
    EXPECT_EQ(list.Row(), tc.want_row);
    EXPECT_EQ(list.Selection().Top, tc.want_row);
    EXPECT_EQ(list.Selection().Bottom, tc.want_row);
    EXPECT_TRUE(clicked_rows_.empty());
  }
}

TEST_F(TrackListTest, RemovingTwoOfFiveThenAppendingLeavesNoTrace) {
  AppendFiles(5);
  list_.RemoveRows(2, 3);
  EXPECT_INVARIANTS(list_);
  EXPECT_EQ(Paths(), (std::vector<std::string>{Path(1), Path(4), Path(5)}));
  // The new file goes into row 4, which held file 4 before the removal. Its artist and title must
  // be empty, not what that earlier row contained.
  list_.AppendTrack("C:\\new.mp3");
  EXPECT_INVARIANTS(list_);
  EXPECT_EQ(list_.RowCount(), 6);
  EXPECT_EQ(list_.Cell(kNumColumn, 4), "4");
  EXPECT_EQ(list_.Cell(kFilenameColumn, 4), "C:\\new.mp3");
  EXPECT_EQ(list_.Cell(kArtistColumn, 4), "");
  EXPECT_EQ(list_.Cell(kTitleColumn, 4), "");
}

// Shrinks the list in three ways, then grows it past its old size to show that each reused row
// starts out blank.
TEST_F(TrackListTest, NoCellIsLeftBehindWhenTheListGrowsAgain) {
  struct Case {
    const char* name;
    bool half_append;
    void (*shrink)(TrackList&);
  };
  const Case cases[] = {
      {"clear", true, [](TrackList& l) { l.ClearTrackList(); }},
      {"remove all", true, [](TrackList& l) { l.RemoveRows(1, l.RowCount() - 1); }},
      {"remove the tail", false, [](TrackList& l) { l.RemoveRows(3, l.RowCount() - 2); }},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    Reset();
    TrackList& list = list_;
    AppendFiles(6);
    if (tc.half_append) {
      // An append in progress too: its cells must go as well.
      list.AppendToColumn(kFilenameColumn, "C:\\half.mp3");
      list.AppendToColumn(kTitleColumn, "half");
    }
    tc.shrink(list);
    EXPECT_INVARIANTS(list);
    const int kept = list.FileCount();
    // Commit rows without writing anything: they show only their number.
    for (int i = 0; i < 8; ++i) {
      list.CommitRow();
      EXPECT_INVARIANTS(list);
    }
    for (int r = kept + 1; r < list.RowCount(); ++r) {
      for (int c = kFilenameColumn; c < kTrackListColumns; ++c) {
        EXPECT_EQ(list.Cell(c, r), "") << "row " << r << " column " << c;
      }
    }
    EXPECT_FALSE(list.SetCell(kFilenameColumn, list.RowCount(), "beyond"));
    // The row that SetCell refused becomes the spare row with this commit, so the invariant check
    // that follows would find "beyond" if it had been stored anyway.
    list.CommitRow();
    EXPECT_INVARIANTS(list);
    EXPECT_EQ(list.Cell(kFilenameColumn, list.RowCount() - 2), "");
  }
}

TEST_F(TrackListTest, ClearTrackListLeavesTheEmptyList) {
  AppendFiles(4);
  list_.SetCurrentRow(3);
  list_.SetSelection(2, 4);
  // Current row, selection and top row are all moved away from 1 first, so the checks below show
  // that clearing resets each of them.
  list_.SetTopRow(3);
  clicked_rows_.clear();
  list_.ClearTrackList();
  EXPECT_INVARIANTS(list_);
  EXPECT_EQ(list_.RowCount(), 2);
  EXPECT_EQ(list_.Row(), 1);
  EXPECT_EQ(list_.Selection().Bottom, 1);
  EXPECT_EQ(list_.TopRow(), 1);
  EXPECT_TRUE(clicked_rows_.empty());
  // Clearing a list that is already empty must leave it sound as well.
  list_.ClearTrackList();
  EXPECT_INVARIANTS(list_);
}

TEST_F(TrackListTest, InPlaceWritesAndRenumberingOfABlankedRow) {
  AppendFiles(4);
  EXPECT_TRUE(list_.SetCell(kFilenameColumn, 2, "D:\\renamed.mp3"));
  EXPECT_TRUE(list_.SetCell(kArtistColumn, 3, std::string("\xC4\0", 2)));
  EXPECT_INVARIANTS(list_);
  EXPECT_EQ(list_.Cell(kFilenameColumn, 2), "D:\\renamed.mp3");
  EXPECT_EQ(list_.Cell(kArtistColumn, 3), std::string("\xC4\0", 2));
  // Four files make rows 0 to 5 writable, the last being the spare row. Each pair is one step
  // outside: columns -1 and 4, rows -1 and 6.
  for (auto [c, r] : std::initializer_list<std::pair<int, int>>{{-1, 1}, {4, 1}, {1, -1}, {1, 6}}) {
    EXPECT_FALSE(list_.SetCell(c, r, "x"));
    EXPECT_INVARIANTS(list_);
  }

  // A row blanked by a deletion that stopped half-way keeps its place and is
  // numbered again by the next removal.
  for (int c = kTrackListColumns - 1; c >= 0; --c) list_.SetCell(c, 1, "");
  EXPECT_INVARIANTS(list_);
  // Removing a different row is enough: the removal renumbers all the remaining rows, including
  // the blank one.
  list_.RemoveRows(4, 4);
  EXPECT_INVARIANTS(list_);
  EXPECT_EQ(list_.Cell(kNumColumn, 1), "1");
  EXPECT_EQ(list_.Cell(kFilenameColumn, 1), "");
}

TEST_F(TrackListTest, FitColumnMeasuresHeaderAndFileRows) {
  list_.SetGridWidth(800);
  list_.AppendTrack("C:\\a.mp3", "AB", "T");
  list_.AppendTrack("C:\\b.mp3", "", "Title");
  EXPECT_INVARIANTS(list_);

  // Every artist is shorter than "Artist": the header's width + 3.
  int repaints = repaints_;
  // Fitting any valid column other than "Filename" sets it to its widest text plus 3 and then
  // gives "Filename" what is left, so two widths change under a single repaint.
  list_.FitColumn(kArtistColumn);
  EXPECT_INVARIANTS(list_);
  EXPECT_EQ(list_.ColumnWidth(kArtistColumn), 6 * 6 + 3);
  EXPECT_EQ(repaints_, repaints + 1);
  // Then "Filename" has the rest of the grid.
  EXPECT_EQ(list_.ColumnWidth(kFilenameColumn), 800 - 30 - 39 - 144 - 16 - 8);

  // A longer text wins; the spare row is not measured.
  list_.AppendTrack("C:\\c.mp3", "A much longer artist", "");
  // These 36 characters would make the column 36 * 6 + 3 = 219 wide if the uncommitted row were
  // measured; the expected 123 comes from the 20 characters in row 3.
  list_.AppendToColumn(kArtistColumn, "An even longer artist being appended");
  measures_ = 0;
  list_.FitColumn(kArtistColumn);
  EXPECT_TRUE(HoldsInvariants(list_, Spare::kInProgress));
  EXPECT_EQ(list_.ColumnWidth(kArtistColumn), 20 * 6 + 3);
  // At most one measurement for the header and one for each of the three files, so 4 with a
  // RowCount of 5.
  EXPECT_LE(measures_, list_.RowCount() - 1);

  list_.FitColumn(kNumColumn);
  EXPECT_TRUE(HoldsInvariants(list_, Spare::kInProgress));
  EXPECT_EQ(list_.ColumnWidth(kNumColumn), 3 * 6 + 3);
  EXPECT_EQ(list_.ColumnWidth(kFilenameColumn), 800 - 21 - 123 - 144 - 16 - 8);
}

TEST_F(TrackListTest, FitColumnOfFilenameGivesItTheRestOfTheGrid) {
  AppendFiles(3);
  // A path of 300 characters shows that "Filename" is not fitted to its text: it gets 386, the
  // rest of the 700 wide grid.
  list_.AppendTrack(std::string(300, 'x'));
  list_.SetColumnWidth(kNumColumn, 40);
  list_.SetColumnWidth(kArtistColumn, 100);
  list_.SetColumnWidth(kTitleColumn, 150);
  list_.SetGridWidth(700);
  list_.FitColumn(kFilenameColumn);
  EXPECT_INVARIANTS(list_);
  EXPECT_EQ(list_.ColumnWidth(kFilenameColumn), 700 - 40 - 100 - 150 - 16 - 8);

  // A grid too narrow for the other columns leaves "Filename" no width at all.
  list_.SetGridWidth(100);
  list_.FitColumn(kFilenameColumn);
  EXPECT_INVARIANTS(list_);
  EXPECT_EQ(list_.ColumnWidth(kFilenameColumn), 0);
}

TEST_F(TrackListTest, FitColumnOnTheEmptyListUsesTheHeader) {
  list_.FitColumn(kTitleColumn);
  EXPECT_INVARIANTS(list_);
  EXPECT_EQ(list_.ColumnWidth(kTitleColumn), 5 * 6 + 3);
  const int widths[] = {list_.ColumnWidth(0), list_.ColumnWidth(1), list_.ColumnWidth(2),
                        list_.ColumnWidth(3)};
  // A column that does not exist leaves all widths alone, including that of "Filename", which a
  // valid call would recompute.
  list_.FitColumn(4);
  list_.FitColumn(-1);
  EXPECT_INVARIANTS(list_);
  for (int c = 0; c < kTrackListColumns; ++c) EXPECT_EQ(list_.ColumnWidth(c), widths[c]);
}

// A negative width is stored as 0. Setting a column outside the grid has no effect, and asking for
// its width gives 0.
TEST_F(TrackListTest, ColumnWidthsSetByTheUser) {
  list_.SetColumnWidth(kTitleColumn, 77);
  list_.SetColumnWidth(kArtistColumn, -5);
  list_.SetColumnWidth(9, 50);
  EXPECT_INVARIANTS(list_);
  EXPECT_EQ(list_.ColumnWidth(kTitleColumn), 77);
  EXPECT_EQ(list_.ColumnWidth(kArtistColumn), 0);
  EXPECT_EQ(list_.ColumnWidth(9), 0);
}

// No value means the hint is left as it is, while an empty string means there is no file at that
// place.
TEST_F(TrackListTest, HintNamesTheFileUnderThePointer) {
  struct Case {
    int top_row, y, height;
    std::optional<std::string> want;
  };
  AppendFiles(10);  // rows 1 to 10, spare row 11
  const Case cases[] = {
      {1, 0, 16, std::nullopt},   // Y = 0 leaves the hint
      {1, -3, 16, std::nullopt},  //
      {1, 5, 16, Path(1)},        // over the header: the first visible file
      {1, 16, 16, Path(1)},       //
      {1, 31, 16, Path(1)},       //
      {1, 32, 16, Path(2)},       //
      {1, 16 * 10 + 15, 16, Path(10)},
      {1, 16 * 11, 16, ""},  // the spare row
      {1, 16 * 12, 16, ""},  // below the last row
      {1, INT_MAX, 16, ""},
      {5, 5, 16, Path(5)},
      {5, 16 * 3, 16, Path(7)},
      {1, 33, 17, Path(1)},
      {1, 34, 17, Path(2)},
      {1, 10, 0, std::nullopt},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(testing::Message() << "top " << tc.top_row << " y " << tc.y << " h " << tc.height);
    list_.SetTopRow(tc.top_row);
    EXPECT_INVARIANTS(list_);
    EXPECT_EQ(list_.HintForY(tc.y, tc.height), tc.want);
  }
}

// Unlike SetCurrentRow, SetTopRow clamps what it is given: with five files 0 becomes 1 and 50
// becomes 6, the spare row. Removing four files then pulls it back to 2.
TEST_F(TrackListTest, TopRowStaysInsideTheList) {
  AppendFiles(5);
  list_.SetTopRow(4);
  EXPECT_EQ(list_.TopRow(), 4);
  list_.SetTopRow(0);
  EXPECT_EQ(list_.TopRow(), 1);
  list_.SetTopRow(50);
  EXPECT_INVARIANTS(list_);
  EXPECT_EQ(list_.TopRow(), 6);
  list_.RemoveRows(2, 5);
  EXPECT_INVARIANTS(list_);
  EXPECT_EQ(list_.TopRow(), 2);
}

TEST_F(TrackListTest, AHundredThousandRows) {
  list_.Hooks().repaint = nullptr;  // the per-repaint check would be quadratic
  const int n = 100000;
  for (int i = 1; i <= n; ++i) list_.AppendTrack(Path(i), "A", "T");
  EXPECT_INVARIANTS(list_);
  list_.SetCurrentRow(n);
  // Takes out rows 10 to 99990, which leaves the first 9 and the last 10 files. Row 10 therefore
  // shows file 99991, which is n - 9.
  list_.RemoveRows(10, n - 10);
  EXPECT_INVARIANTS(list_);
  EXPECT_EQ(list_.FileCount(), 19);
  EXPECT_EQ(list_.Cell(kFilenameColumn, 10), Path(n - 9));
  EXPECT_EQ(list_.Row(), 20);  // the old row no longer exists: the last row
}

}  // namespace
}  // namespace tarvolin
