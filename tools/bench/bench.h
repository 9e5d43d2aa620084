// The passes of the loading benchmark (bench.exe), each timed over the same
// list of corpus files.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/dialogs.h"
#include "tools/bench/corpus.h"
#include "tools/bench/timing_file_system.h"

namespace tarvolin::bench {

// The file binding's counters at one moment, or the difference of two.
// flush: FlushFileBuffers; times: GetFileTime and SetFileTime; copy, move,
// remove: the file operations' own calls (remove also the deletion of a
// recovery record on its closing).
struct CallCount {
  uint64_t open = 0, close = 0, size = 0, seek = 0, read = 0, write = 0, truncate = 0,
           attributes = 0, handle_info = 0, list = 0, copy = 0, move = 0, remove = 0, flush = 0,
           times = 0;
  uint64_t Total() const {
    return open + close + size + seek + read + write + truncate + attributes + handle_info + list +
           copy + move + remove + flush + times;
  }
  CallCount operator-(const CallCount& o) const;
  CallCount& operator+=(const CallCount& o);
};
CallCount CurrentCalls();

// Seconds since an arbitrary start (QueryPerformanceCounter).
double Now();

// Every message box answered OK and its text kept; no other dialog is
// expected of a measured command.
class OkToAllDialogs : public ui::DialogService {
 public:
  ui::MessageResult ShowMessage(const ui::MessageBoxArgs& args) override {
    messages.push_back(args.text);
    return ui::MessageResult::Ok;
  }
  std::optional<std::string> ShowOpenDialog(const ui::OpenDialogArgs&) override { return {}; }
  std::optional<std::string> ShowSaveDialog(const ui::SaveDialogArgs&, int*) override { return {}; }
  void ShowFindDialog(ui::FindDialogEvents) override {}
  void CloseFindDialog() override {}
  bool FindDialogOpen() const override { return false; }
  std::vector<std::string> messages;
};

struct KindFigures {
  int files = 0;
  double seconds = 0;   // summed over the files' own reads
  CallCount calls;      // summed likewise
  int with_artist = 0;  // rows whose artist is not blank (a sanity check)
  CallTimes times;      // in a profiled pass: time in each kind of file call
};

struct PassResult {
  double seconds = 0;          // the whole pass
  double reading_seconds = 0;  // the appends with their tags (the loading pass only)
  CallCount reading_calls;
  double listing_seconds = 0;  // FindFiles alone (the loading pass only)
  CallCount listing_calls;
  CallTimes listing_times;  // in a profiled pass
  std::array<KindFigures, kFileKindCount> kinds;
  int Files() const;
};

// The files FindFiles collects below folder (a path ending with "\").
std::vector<std::string> CorpusList(const std::string& folder);

// "Add directory" as the program runs it: FindFiles, then AppendFiles (the
// tags read ahead on ReadAheadWorkers() threads, the rows appended in
// order), then FitColumn(2), FitColumn(3) and ShowFileCount. Throws IoError
// as the command would fail. The kinds get their file counts and rows with
// an artist; their times come from KindLoadingPasses.
PassResult LoadingPass(const std::string& folder);
// The same appends over the files of each kind alone, each timed whole.
PassResult KindLoadingPasses(const std::vector<std::string>& list);
// The one-thread load file by file (ReadRowTags with one TID3v2 reader and
// AppendTrack) over a TimingFileSystem, each file's time and call times
// added to its kind: where a file's time goes.
PassResult ProfiledLoadingPass(const std::string& folder);

// The platform's floor: CreateFileA, one ReadFile of 4 KB and CloseHandle of
// each file, nothing else.
PassResult FloorPass(const std::vector<std::string>& list);

// What a file without an ID3v2 tag costs at least with the steps the
// loading path takes for it (a look at its start, its attributes, clearing
// read-only, hidden and system when one is set, its size and its last 128
// bytes), all through one opening: CreateFileA, ReadFile 4 KB,
// GetFileInformationByHandleEx, SetFileAttributesA (only for such a file),
// GetFileSizeEx, SetFilePointerEx and ReadFile 128 bytes, CloseHandle. Only
// the files of the two kinds without ID3v2 are read.
PassResult TrailerFloorPass(const std::vector<std::string>& list);

// Average microseconds of each Windows file call, each timed alone over the
// list, to show where the loading pass spends its time.
// Reads are timed both at an offset (OVERLAPPED, as the file binding reads)
// and at the file pointer (as the floor reads; the second one positioned by
// SetFilePointerEx first).
struct CallCosts {
  double open = 0, first_read = 0, second_read = 0, first_read_plain = 0, second_read_plain = 0,
         size = 0, close = 0, get_attributes = 0, set_attributes = 0, handle_info = 0,
         list_entry = 0;
};
CallCosts MeasureCallCosts(const std::vector<std::string>& list, const std::string& folder);

// The track list alone at many rows: appends, one RemoveRows of a middle
// range and FitColumn with a text measure that counts characters.
struct TrackListTimes {
  int rows = 0;
  double append = 0, fit = 0, remove_range = 0, remove_one = 0, clear = 0;
  int removed = 0;
};
TrackListTimes TrackListBench(int rows);

// The same through the real grid: the track list's grid in a shown window
// laid out as the main window, with the grid's GDI text measure and a status
// bar. Each time runs until the window has painted the result.
// False when no window can be shown (no display).
bool GridBenchAvailable();

// "Add directory" as the main window runs it (hourglass on and off, the
// options at their defaults), best of repeat runs, each on a new grid.
struct GridLoadTimes {
  int files = 0;
  double seconds = 0;       // the command, then showing and painting
  double show_seconds = 0;  // of which the showing and painting afterwards
  int paints = 0;           // WM_PAINT messages of the grid
  std::string status;       // the status bar's first panel at the end
};
GridLoadTimes GridLoadingPass(const std::string& folder, int repeat);

// "Add directory" through the real grid, without and with the progress the
// main window shows during a long load (the progress bar, the status bar's count,
// the window drawn), in turns; each figure the best of repeat runs.
struct GridProgressTimes {
  int files = 0;
  double without_seconds = 0, with_seconds = 0;
  int updates = 0;            // progress updates of the best run with progress
  double update_seconds = 0;  // spent in them
  std::string status;         // the status bar's first panel at the end
  int bar_position = 0;       // the progress bar at the end
};
GridProgressTimes GridProgressPass(const std::string& folder, int repeat);

// At many rows: AppendTrack of every row; FitColumn of columns 1 to 3;
// ShowFileCount; SetCurrentRow of the last file row (the scroll to the end);
// a repaint of the whole grid. Each timed as the call alone and as the call
// with the window's painting after it; each figure the best of repeat runs,
// each run on a new grid.
struct GridOpTime {
  double call = 0, painted = 0;
};
struct GridRowTimes {
  int rows = 0;
  GridOpTime append, show_count, scroll, repaint;
  std::array<GridOpTime, 4> fit{};  // by column; 0 is not timed
  // What the last run left, to check that the grid followed.
  int top_after_scroll = 0;  // the top visible row after the scroll
  int shown_rows = 0;        // the list view's items: file rows and spare row
  int paints = 0;
  std::array<int, 4> widths{};
  std::string status;
};
GridRowTimes GridRowsBench(int rows, int repeat);
// The tag writer over the list (write mode, Genre ticked): the bytes moved,
// and the most that any one file saw.
struct TagWriterBytes {
  uint64_t read = 0, written = 0, max_read = 0, max_written = 0;
  int max_opens_of_a_file = 0;
};
struct TagWriterRun {
  double seconds = 0;
  CallCount calls;
  TagWriterBytes bytes;
};
struct TagWriterFigures {
  int files = 0, repeat = 0;
  int untagged = 0;           // files without an ID3v1 tag before the first run
  bool through_page = false;  // OnSaveChangesClick, or the run's loop without a window
  int questions = 0;          // message boxes answered OK
  int with_rock = 0;          // files carrying genre 17 afterwards (a sanity check)
  TagWriterRun first;         // appends to the untagged files
  TagWriterRun later;         // the best of the repeated runs, all in place
};
// Runs the writer once, then repeat times, and puts every file back as it
// was before.
TagWriterFigures TagWriterBench(const std::vector<std::string>& list, int repeat);
void PrintTagWriter(const TagWriterFigures& figures);

// The batch writer with "Write ID3v2 too" over the list, in place and with
// growth (tools/bench/id3v2_write_bench_win.cpp). It writes into the files
// for good.
struct Id3v2WriteKind {
  int files = 0, in_place = 0, rewritten = 0;
  double seconds = 0;  // summed over the files
  CallCount calls;
};
struct Id3v2WriteRun {
  double seconds = 0;
  std::array<Id3v2WriteKind, kFileKindCount> kinds;
};
struct Id3v2WriteFigures {
  int files = 0, repeat = 0, growth_runs = 0;
  Id3v2WriteRun first;     // gives the files without an ID3v2 tag one
  Id3v2WriteRun in_place;  // the best of the runs whose title fits
  Id3v2WriteRun alone;     // the same, the ID3v2 write alone
  Id3v2WriteRun growth;    // the best of the runs whose title outgrows the room
  bool all_in_place = false, all_rewritten = false;
};
Id3v2WriteFigures Id3v2WriteBench(const std::vector<std::string>& list, int repeat);
void PrintId3v2Write(const Id3v2WriteFigures& figures);

// "Make m3u playlist" and "ASCII table" over rows listed files (the list
// repeated), each job beside the user-interface thread's message loop, in a
// shown window: seconds, and how long messages waited for the
// user-interface thread meanwhile. Prints its figures. Needs a display.
void PrintReportBench(const std::vector<std::string>& list, int rows, int repeat);

// "Copy file(s) to..." and the physical removal of the copies through
// their commands, against the bare Windows calls over the same files.
// Prints its figures.
void PrintFileOpsBench(const std::vector<std::string>& list, int repeat);

// The time from the OK on a system dialog to what follows, in a shown
// window: "Copy file(s) to..." to its failure message, the M3U job to its
// file, and a bare MessageBoxA as the floor. Prints its figures. Needs a
// display; makes its own few files.
void PrintAnswerBench(int repeat);

// The Browser page choosing folder in its tree (first in the process, then
// the best of repeat more, with other chosen between), in a shown window:
// the time to the first shown entries, to the full list, and the longest
// time the window could not answer (bench --browser-only).
void PrintBrowserBench(const std::string& folder, const std::string& other, int repeat);

}  // namespace tarvolin::bench
