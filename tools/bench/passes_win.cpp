/*
 * Times the finding and loading of a folder's files, by phase and by kind of file, and sets bare
 * Win32 calls beside it for comparison. The loading passes take a snapshot of the clock and of the
 * call counters of WindowsFiles(), do the work and subtract; the counters are shared, so other use
 * of that file system in between would be counted too. The floor passes and MeasureCallCosts call
 * Win32 directly and leave those counters alone. A path whose kind is negative is not one of the
 * corpus's and counts at most in the totals.
 */
#include <windows.h>

#include <functional>

#include "platform/win32_file_system.h"
#include "tags/id3v2.h"
#include "tools/bench/bench.h"
#include "tracklist/find_files.h"
#include "tracklist/loading.h"
#include "tracklist/row_tags.h"
#include "tracklist/track_list.h"

namespace tarvolin::bench {

// The values are matched to the fields by position, so their order must be that of the fields in
// CallCount; the same holds for CurrentCalls.
CallCount CallCount::operator-(const CallCount& o) const {
  return {open - o.open,
          close - o.close,
          size - o.size,
          seek - o.seek,
          read - o.read,
          write - o.write,
          truncate - o.truncate,
          attributes - o.attributes,
          handle_info - o.handle_info,
          list - o.list,
          copy - o.copy,
          move - o.move,
          remove - o.remove,
          flush - o.flush,
          times - o.times};
}

CallCount& CallCount::operator+=(const CallCount& o) {
  open += o.open, close += o.close, size += o.size, seek += o.seek, read += o.read,
      write += o.write, truncate += o.truncate, attributes += o.attributes,
      handle_info += o.handle_info, list += o.list, copy += o.copy, move += o.move,
      remove += o.remove, flush += o.flush, times += o.times;
  return *this;
}

// Returns a copy, so a snapshot stands still while the counters behind the reference run on.
CallCount CurrentCalls() {
  const FileCallCounts& c = WindowsFiles().Calls();
  return {c.open,        c.close, c.size, c.seek, c.read,   c.write, c.truncate, c.attributes,
          c.handle_info, c.list,  c.copy, c.move, c.remove, c.flush, c.times};
}

// Seconds from an arbitrary start, so only differences mean anything. The counter's frequency is
// fixed while the system runs and is asked for once.
double Now() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / frequency;
}

int PassResult::Files() const {
  int n = 0;
  for (const KindFigures& k : kinds) n += k.files;
  return n;
}

std::vector<std::string> CorpusList(const std::string& folder) {
  std::vector<std::string> list;
  FindFiles(folder, "*.mp3", list);
  return list;
}

namespace {

// Makes a text's width depend on its length alone, 7 per byte, so that fitting a column needs no
// font: 10 bytes measure 70.
void MeasureText(TrackList& tracks) {
  tracks.Hooks().measure_text = [](const std::string& text) {
    return static_cast<int>(text.size()) * 7;
  };
}

}  // namespace

// Loads the folder through AppendFiles, with listing and reading timed separately inside the
// total. The total also covers setting up the list, fitting the columns and showing the count, so
// it exceeds the sum of the two phases.
PassResult LoadingPass(const std::string& folder) {
  PassResult result;
  const double start = Now();
  const CallCount calls_before = CurrentCalls();
  std::vector<std::string> list;
  FindFiles(folder, "*.mp3", list);
  result.listing_seconds = Now() - start;
  result.listing_calls = CurrentCalls() - calls_before;

  TrackList tracks;
  MeasureText(tracks);
  const double reading_start = Now();
  const CallCount reading_before = CurrentCalls();
  AppendFiles(tracks, LoadOptions{}, list);
  result.reading_seconds = Now() - reading_start;
  result.reading_calls = CurrentCalls() - reading_before;
  tracks.FitColumn(kArtistColumn);
  tracks.FitColumn(kTitleColumn);
  tracks.ShowFileCount();
  result.seconds = Now() - start;
  // Runs after the total is taken, so that sorting the rows into kinds costs no measured time.
  // Rows count from 1.
  for (int row = 1; row <= tracks.FileCount(); ++row) {
    const int kind = KindOfPath(tracks.Cell(kFilenameColumn, row));
    if (kind < 0) continue;
    ++result.kinds[kind].files;
    // A cell holding a single space counts as having no artist.
    if (tracks.Cell(kArtistColumn, row) != " ") ++result.kinds[kind].with_artist;
  }
  return result;
}

// Loads each kind by itself into a fresh list, which gives figures per kind without a clock
// reading around every file. The picking of the paths is not timed, and the total is the sum of
// the kinds, without any listing or column fitting.
PassResult KindLoadingPasses(const std::vector<std::string>& list) {
  PassResult result;
  for (int kind = 0; kind < kFileKindCount; ++kind) {
    std::vector<std::string> files;
    for (const std::string& path : list)
      if (KindOfPath(path) == kind) files.push_back(path);
    TrackList tracks;
    MeasureText(tracks);
    KindFigures& figures = result.kinds[kind];
    const double start = Now();
    const CallCount before = CurrentCalls();
    AppendFiles(tracks, LoadOptions{}, files);
    figures.seconds = Now() - start;
    figures.calls = CurrentCalls() - before;
    figures.files = tracks.FileCount();
    for (int row = 1; row <= tracks.FileCount(); ++row)
      if (tracks.Cell(kArtistColumn, row) != " ") ++figures.with_artist;
    result.seconds += figures.seconds;
  }
  return result;
}

// Takes the files one at a time instead of through AppendFiles, so that the time and calls of each
// can be credited to its kind. The extra clock readings and snapshots fall within the total.
PassResult ProfiledLoadingPass(const std::string& folder) {
  PassResult result;
  TimingFileSystem timing(WindowsFiles());
  // Declared after timing, so it is destroyed first and never outlives the file system it refers
  // to.
  ScopedFileSystem scope(timing);
  const double start = Now();
  const CallCount calls_before = CurrentCalls();

  std::vector<std::string> list;
  FindFiles(folder, "*.mp3", list);
  result.listing_seconds = Now() - start;
  result.listing_calls = CurrentCalls() - calls_before;
  result.listing_times = timing.Times();

  TrackList tracks;
  MeasureText(tracks);
  // One reader serves all files, so it is set up once and not per file.
  TID3v2 reader;
  for (const std::string& path : list) {
    const int kind = KindOfPath(path);
    const double file_start = Now();
    const CallCount file_calls = CurrentCalls();
    const CallTimes file_times = timing.Times();
    RowTags tags = ReadRowTags(reader, path);
    tracks.AppendTrack(path, tags.artist, tags.title);
    if (kind < 0) continue;  // not one of the corpus's files: in the whole only
    KindFigures& figures = result.kinds[kind];
    figures.seconds += Now() - file_start;
    figures.calls += CurrentCalls() - file_calls;
    figures.times += timing.Times() - file_times;
    ++figures.files;
    // The row just appended is the last one. It is looked at after the file's figures are taken.
    if (tracks.Cell(kArtistColumn, tracks.FileCount()) != " ") ++figures.with_artist;
  }
  tracks.FitColumn(kArtistColumn);
  tracks.FitColumn(kTitleColumn);
  tracks.ShowFileCount();
  result.seconds = Now() - start;
  return result;
}

// The least a tag reader could do per file: open, read the first 4096 bytes, close. A file that
// cannot be opened still counts, with the time of the failed attempt.
PassResult FloorPass(const std::vector<std::string>& list) {
  PassResult result;
  char buffer[4096];
  const double start = Now();
  for (const std::string& path : list) {
    const double file_start = Now();
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      DWORD got = 0;
      ReadFile(file, buffer, sizeof buffer, &got, nullptr);
      CloseHandle(file);
    }
    const int kind = KindOfPath(path);
    if (kind < 0) continue;
    result.kinds[kind].seconds += Now() - file_start;
    ++result.kinds[kind].files;
  }
  result.seconds = Now() - start;
  return result;
}

// The floor for files without an ID3v2 tag, where a reader must also look at the end: the first
// block, the attributes, the size, then the last 128 bytes, the length of an ID3v1 trailer. In a
// file of 10000 bytes that read starts at 9872. Other kinds are skipped.
PassResult TrailerFloorPass(const std::vector<std::string>& list) {
  PassResult result;
  char buffer[4096];
  const double start = Now();
  for (const std::string& path : list) {
    const int kind = KindOfPath(path);
    if (kind != kId3v1Only && kind != kUntagged) continue;
    const double file_start = Now();
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      DWORD got = 0;
      ReadFile(file, buffer, sizeof buffer, &got, nullptr);
      constexpr DWORD kCleared =
          FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
      FILE_BASIC_INFO info{};
      // The attributes are written only when one of the three is set, so for an ordinary file this
      // costs the query alone.
      if (GetFileInformationByHandleEx(file, FileBasicInfo, &info, sizeof info) &&
          (info.FileAttributes & kCleared))
        SetFileAttributesA(path.c_str(), info.FileAttributes & ~kCleared);
      LARGE_INTEGER size{};
      GetFileSizeEx(file, &size);
      LARGE_INTEGER where{};
      where.QuadPart = size.QuadPart - 128;
      SetFilePointerEx(file, where, nullptr, FILE_BEGIN);
      ReadFile(file, buffer, 128, &got, nullptr);
      CloseHandle(file);
    }
    result.kinds[kind].seconds += Now() - file_start;
    ++result.kinds[kind].files;
  }
  result.seconds = Now() - start;
  return result;
}

namespace {

// Times one call and adds its duration in microseconds to sum.
template <typename Call>
auto Timed(double& sum, Call call) {
  // The duration is added to sum, so repeated calls build up a total, while the call's own result
  // goes back to the caller.
  const double start = Now();
  auto result = call();
  sum += (Now() - start) * 1e6;
  return result;
}

// Every entry below folder, the way FindFiles lists folders; returns the
// number of FindFirstFileA and FindNextFileA calls.
uint64_t ListTree(const std::string& folder) {
  // Counts the FindFirstFileA call. Each turn of the loop then counts the FindNextFileA call that
  // ends it, the last, failing one included: 3 entries make 4 calls.
  uint64_t calls = 1;
  std::vector<std::string> subfolders;
  WIN32_FIND_DATAA data;
  // The pattern is appended directly, so folder must end in a backslash, as the subfolder names
  // built below do.
  HANDLE find = FindFirstFileA((folder + "*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return calls;
  do {
    ++calls;
    std::string name = data.cFileName;
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
      subfolders.push_back(folder + name + "\\");
  } while (FindNextFileA(find, &data));
  FindClose(find);
  // Goes down only after the search is closed, so one search handle is open at a time however deep
  // the tree is.
  for (const std::string& subfolder : subfolders) calls += ListTree(subfolder);
  return calls;
}

}  // namespace

// Adds up the microseconds of each kind of call over the list, then divides by the number of
// calls. Each file is opened twice, so that both ways of reading start on a fresh handle.
CallCosts MeasureCallCosts(const std::vector<std::string>& list, const std::string& folder) {
  CallCosts sum;
  char buffer[4096];
  auto open = [&](const std::string& path) {
    return Timed(sum.open, [&] {
      return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    });
  };
  for (const std::string& path : list) {
    Timed(sum.get_attributes, [&] { return GetFileAttributesA(path.c_str()); });
    Timed(sum.set_attributes, [&] { return SetFileAttributesA(path.c_str(), 0); });
    DWORD got = 0;
    // Once with reads at the file pointer, as the floor reads...
    HANDLE file = open(path);
    if (file == INVALID_HANDLE_VALUE) continue;
    Timed(sum.first_read_plain,
          [&] { return ReadFile(file, buffer, sizeof buffer, &got, nullptr); });
    Timed(sum.close, [&] { return CloseHandle(file); });
    // ...and once with reads at an offset, as the file binding reads.
    file = open(path);
    if (file == INVALID_HANDLE_VALUE) continue;
    // Gives the read its offset, here 0. The handle was not opened for overlapped use, so the call
    // still returns only when the read is done.
    OVERLAPPED at{};
    Timed(sum.first_read, [&] { return ReadFile(file, buffer, sizeof buffer, &got, &at); });
    LARGE_INTEGER size{};
    Timed(sum.size, [&] { return GetFileSizeEx(file, &size); });
    FILE_BASIC_INFO info{};
    Timed(sum.handle_info,
          [&] { return GetFileInformationByHandleEx(file, FileBasicInfo, &info, sizeof info); });
    // The second read lies where a reader looks next: past a picture, or at
    // the trailer of a small file.
    OVERLAPPED later{};
    // A file of 300000 bytes is read from 295904, one of 3000 from 0. Only the low half of the
    // offset is set, which does for files below 4 GB.
    later.Offset = static_cast<DWORD>(size.QuadPart > 4096 ? size.QuadPart - 4096 : 0);
    Timed(sum.second_read, [&] { return ReadFile(file, buffer, sizeof buffer, &got, &later); });
    LARGE_INTEGER where{};
    where.QuadPart = later.Offset;
    // Reading at the file pointer needs a seek first, so the two are timed as one.
    Timed(sum.second_read_plain, [&] {
      return SetFilePointerEx(file, where, nullptr, FILE_BEGIN) &&
             ReadFile(file, buffer, sizeof buffer, &got, nullptr);
    });
    Timed(sum.close, [&] { return CloseHandle(file); });
  }
  double list_seconds = 0;
  const uint64_t list_calls = Timed(list_seconds, [&] { return ListTree(folder); });

  // An empty list divides by 1 and leaves the sums at zero.
  const double n = list.empty() ? 1 : static_cast<double>(list.size());
  for (double* v :
       {&sum.first_read, &sum.second_read, &sum.first_read_plain, &sum.second_read_plain, &sum.size,
        &sum.get_attributes, &sum.set_attributes, &sum.handle_info}) {
    *v /= n;
  }
  // Two opens and two closes per file: 100 files make 200 of each.
  sum.open /= 2 * n;
  sum.close /= 2 * n;
  // Timed adds microseconds, so list_seconds holds those, as the other sums do. ListTree returns
  // at least 1, so the division is defined even for a folder that cannot be listed.
  sum.list_entry = list_seconds / static_cast<double>(list_calls);
  return sum;
}

}  // namespace tarvolin::bench
