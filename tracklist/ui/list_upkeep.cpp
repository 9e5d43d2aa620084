#include "tracklist/ui/list_upkeep.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/app_title.h"
#include "platform/file_system.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "tags/id3v1.h"
#include "tags/id3v2.h"
#include "tracklist/list_upkeep.h"
#include "tracklist/row_tags.h"

namespace tarvolin {
namespace {

// Advances the bar by its step once per file, but writes it to the control
// only when its fill grows by a pixel or it is full: under Wine every change
// of a progress bar costs a tenth to a third of a millisecond, which a reload of
// a hundred thousand rows would otherwise pay per row. What the bar shows
// is the same.
class ProgressSteps {
 public:
  ProgressSteps(ui::ProgressBar& bar, int count)
      : bar_(bar), max_(count), step_(bar.Step()), pixels_(std::max(1, bar.Width())) {
    bar_.SetRange(0, count);
    bar_.SetPosition(0);
  }
  void Step() {
    ++steps_;
    const int64_t position = std::clamp<int64_t>(steps_ * step_, 0, max_);
    const int64_t fill = max_ > 0 ? position * pixels_ / max_ : 0;
    if (position == shown_ || (fill == shown_fill_ && position != max_)) return;
    bar_.SetPosition(static_cast<int>(position));
    shown_ = position;
    shown_fill_ = fill;
  }

 private:
  ui::ProgressBar& bar_;
  const int64_t max_;
  const int64_t step_;
  const int64_t pixels_;
  int64_t steps_ = 0;
  int64_t shown_ = 0;
  int64_t shown_fill_ = 0;
};

// A row that a reload keeps: its path, and the cells it goes back with when
// the reload fails before reaching it.
struct KeptRow {
  std::string path, artist, title;
};

}  // namespace

ListUpkeep::ListUpkeep(TrackList& tracks, ListUpkeepContext& context)
    : tracks_(tracks), context_(context) {}

void ListUpkeep::Update1Click() {
  if (tracks_.RowCount() <= 2) return;
  int missing = 0;
  try {
    ui::WaitCursor wait;
    const std::string saved = tracks_.Cell(kFilenameColumn, tracks_.Row());

    // Every row up to the spare row: a loader may have left a path there.
    // The cells of the rows that stay are kept until each is reloaded.
    std::vector<KeptRow> rows;
    rows.reserve(static_cast<size_t>(tracks_.RowCount()));
    for (int r = 1; r < tracks_.RowCount(); ++r) {
      const std::string& path = tracks_.Cell(kFilenameColumn, r);
      if (TrimTagText(path).empty()) continue;  // a blanked row is no file
      if (Files().FileExists(path))
        rows.push_back({path, tracks_.Cell(kArtistColumn, r), tracks_.Cell(kTitleColumn, r)});
      else
        ++missing;
    }

    tracks_.ClearTrackList();
    ProgressSteps steps(context_.Progress(), static_cast<int>(rows.size()));
    const bool read_tags = context_.ReadOnLoad();
    TID3v2 reader;
    // The row of the saved path is made current once, after the rows are
    // in, so that its click reaction runs once however many rows hold it.
    int current = 0;
    size_t next = 0;  // the first row not reloaded yet
    try {
      for (; next < rows.size(); ++next) {
        const std::string& path = rows[next].path;
        steps.Step();
        // Tags first: a file whose trailer cannot be read leaves nothing in
        // the spare row.
        if (read_tags) {
          RowTags tags;
          try {
            tags = ReadRowTags(reader, path, Id3v1Tag);
          } catch (const IoError& error) {
            throw NamingFile(path, error);
          }
          tracks_.AppendTrack(path, tags.artist, tags.title);
        } else {
          tracks_.AppendTrack(path);
        }
        if (path == saved) current = tracks_.RowCount() - 2;
      }
    } catch (...) {
      // The list is held nowhere else: the failing row and every row after
      // it go back in their order with the cells they had, renumbered.
      for (; next < rows.size(); ++next) {
        const KeptRow& row = rows[next];
        tracks_.AppendTrack(row.path);
        const int r = tracks_.RowCount() - 2;
        tracks_.SetCell(kArtistColumn, r, row.artist);
        tracks_.SetCell(kTitleColumn, r, row.title);
        if (row.path == saved) current = r;
      }
      if (current) tracks_.SetCurrentRow(current);
      throw;
    }
    if (current) tracks_.SetCurrentRow(current);
  } catch (...) {
    // The cursor is back already; the bar must not stay half full, and the
    // count shows what the list now holds. The columns are not refitted.
    context_.Progress().SetPosition(0);
    tracks_.ShowFileCount();
    throw;
  }

  tracks_.ShowFileCount();
  if (missing > 0)
    ui::Dialogs().ShowMessage({"List reloaded.\r" + std::to_string(missing) + " files not found!",
                               "Information", ui::MessageIcon::Information,
                               ui::MessageButtons::Ok});
  tracks_.FitColumn(kArtistColumn);
  tracks_.FitColumn(kTitleColumn);
  context_.Progress().SetPosition(0);
}

void ListUpkeep::Clearlist1Click() {
  tracks_.ClearTrackList();
  context_.ShowOptionsPage();
  // The singular form, only here.
  if (tracks_.Hooks().show_status) tracks_.Hooks().show_status("0 file in list.");
}

void ListUpkeep::Clearselection1Click() {
  if (tracks_.FileCount() >= 1) {
    ui::WaitCursor wait;
    const TrackSelection selection = tracks_.Selection();
    tracks_.RemoveRows(selection.Top, selection.Bottom);
  }
  tracks_.ShowFileCount();
}

void ListUpkeep::Find1Click() {
  ui::Dialogs().ShowFindDialog(
      {[this](const std::string& text, bool match_case) { FindDialog1Find(text, match_case); },
       nullptr});
}

void ListUpkeep::FindDialog1Find(const std::string& text, bool match_case) {
  const int found = FindRowWithText(tracks_, text, match_case);
  if (found) {
    tracks_.SetCurrentRow(found);
    return;
  }
  if (tracks_.FileCount() < 1) return;  // nothing to search: the dialog stays
  ui::Dialogs().CloseFindDialog();
  ui::Dialogs().ShowMessage(
      {"Search string not found", AppTitle, ui::MessageIcon::None, ui::MessageButtons::Ok});
}

}  // namespace tarvolin
