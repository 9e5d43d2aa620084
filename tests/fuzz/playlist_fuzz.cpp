// Reads the input as a playlist: through the line reader at a chunk size
// the first byte chooses, and as an M3U and a PLS playlist over a few known
// files; checks what must hold for any input.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/memory_file_system.h"
#include "playlists/playlist_import.h"
#include "playlists/playlist_lines.h"
#include "tests/support/faulty_file_system.h"
#include "tracklist/track_list.h"

namespace {

using namespace tarvolin;

void Check(bool condition) {
  if (!condition) std::abort();
}

const char kList[] = "C:\\fuzz.lst";

// The lines as the format defines them, worked out on the whole text at once.
std::vector<std::string> ExpectedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (char c : text) {
    if (c == '\r') {
      open = true;
      continue;
    }
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
      open = false;
      continue;
    }
    line.push_back(c);
    open = true;
  }
  if (open) lines.push_back(line);
  return lines;
}

// One trailer's worth of bytes with artist and title, padded with blanks.
std::string Trailer(const std::string& title, const std::string& artist) {
  std::string t(128, ' ');
  t.replace(0, 3, "TAG");
  t.replace(3, title.size(), title);
  t.replace(33, artist.size(), artist);
  return t;
}

void AddKnownFiles(MemoryFileSystem& files) {
  files.AddFile("C:\\a.mp3", std::string(300, '\0') + Trailer("Ta", "Aa"));
  files.AddFile("C:\\b", std::string(200, '\0') + Trailer("Tb", ""));
  files.AddFile("C:\\x\\c.mp3", "ID3\x03" + std::string(6, '\0'));  // ID3v2, no frames
  files.AddFile("C:\\short", "123");  // too short for a trailer: no tags
  files.AddFile("C:\\locked", std::string(200, '\0') + Trailer("Tl", "Al"));
  files.AddFolder("C:\\dir");
}

// The name under which the file "locked" cannot be opened (an opening by
// another spelling passes); the lines "locked" and "b" name files in the
// playlist's folder.
const char kLocked[] = "C:\\locked";

// Which lines name a file, and which, by each format's rule.
bool M3uEntry(const std::string& line, std::string& path) {
  path = PlaylistEntryPath(kList, line);
  return !line.empty() && line[0] != '#';
}

bool PlsEntry(const std::string& line, std::string& path) {
  if (line.find("File") == std::string::npos) return false;
  const size_t equals = line.find('=');
  path = PlaylistEntryPath(kList, equals == std::string::npos ? line : line.substr(equals + 1));
  return true;
}

struct Expected {
  std::vector<std::string> rows;
  int missing = 0;
  bool fails = false;  // a tag read ends the read
  // The spare row keeps the number of an entry in progress: the M3U reader
  // writes it before it tests the file.
  bool spare_numbered = false;
};

// What a reader must append for the given lines.
Expected Model(const std::vector<std::string>& lines, MemoryFileSystem& files, bool tags, bool m3u,
               bool (*entry)(const std::string& line, std::string& path)) {
  Expected e;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::string path;
    if (!entry(lines[i], path)) continue;
    if (!files.FileExists(path)) {
      ++e.missing;
      e.spare_numbered = m3u;
      continue;
    }
    // Only reading the tags of the file that cannot be opened fails.
    if (tags && path == kLocked) {
      e.fails = true;
      e.spare_numbered = true;
      return e;
    }
    e.rows.push_back(path);
    e.spare_numbered = false;
  }
  return e;
}

// The lines as the playlist readers see them: a UTF-8 byte-order mark at the
// start of the file marks the encoding and is no part of the first line.
std::vector<std::string> LinesAfterBom(std::vector<std::string> lines) {
  if (!lines.empty() && std::string_view(lines[0]).starts_with(kUtf8Bom))
    lines[0].erase(0, kUtf8Bom.size());
  return lines;
}

void CheckRead(bool m3u, const std::string& text, const std::vector<std::string>& lines,
               bool tags) {
  MemoryFileSystem files;
  AddKnownFiles(files);
  files.AddFile(kList, text);
  FaultyFileSystem faulty(files);
  faulty.Inject({FaultOp::kOpenRead, 0, 0, "The process cannot access the file.", false, kLocked});
  ScopedFileSystem scope(faulty);

  TrackList tracks;
  tracks.AppendTrack("C:\\before.mp3", "Kept", "Row");
  const char* first = m3u ? "#EXTM3U" : "[playlist]";
  const bool refused = lines.empty() || lines[0] != first;
  const Expected e =
      refused ? Expected{} : Model(lines, files, tags, m3u, m3u ? M3uEntry : PlsEntry);

  PlaylistReadResult result;
  bool failed = false;
  try {
    result = m3u ? AppendM3uEntries(tracks, tags, kList) : AppendPlsEntries(tracks, tags, kList);
  } catch (const IoError&) {
    failed = true;
  }
  Check(files.OpenCount() == 0);
  Check(failed == e.fails);
  if (!failed) {
    Check(result.refused == refused);
    Check(result.missing == e.missing);
  }
  // The earlier row untouched; the new rows numbered, in playlist order.
  Check(tracks.FileCount() == static_cast<int>(e.rows.size()) + 1);
  Check(tracks.Cell(kFilenameColumn, 1) == "C:\\before.mp3" &&
        tracks.Cell(kArtistColumn, 1) == "Kept");
  for (size_t i = 0; i < e.rows.size(); ++i) {
    const int row = static_cast<int>(i) + 2;
    Check(tracks.Cell(kNumColumn, row) == std::to_string(row));
    Check(tracks.Cell(kFilenameColumn, row) == e.rows[i]);
    const std::string& artist = tracks.Cell(kArtistColumn, row);
    Check(tags ? !artist.empty() : artist.empty());
  }
  // The spare row holds at most an entry in progress.
  const int spare = tracks.RowCount() - 1;
  Check(tracks.Cell(kNumColumn, spare) == (e.spare_numbered ? std::to_string(spare) : ""));
  Check(failed || tracks.Cell(kFilenameColumn, spare).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t chunk = 1 + data[0] % 32;
  const bool tags = data[0] & 0x80;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<std::string> expected = ExpectedLines(text);

  {
    MemoryFileSystem files;
    files.AddFile(kList, text);
    auto file = files.Open(kList, OpenMode::kRead);
    PlaylistLines lines(*file, chunk);
    std::vector<std::string> got;
    std::string line;
    while (lines.Next(line)) got.push_back(line);
    Check(got == expected);
    Check(line.empty() && !lines.Next(line));
  }

  const std::vector<std::string> read = LinesAfterBom(expected);
  CheckRead(/*m3u=*/true, text, read, tags);
  CheckRead(/*m3u=*/false, text, read, tags);
  return 0;
}
