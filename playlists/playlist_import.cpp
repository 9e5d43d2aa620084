#include "playlists/playlist_import.h"

#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "platform/file_system.h"
#include "platform/read_ahead.h"
#include "playlists/playlist_lines.h"
#include "tags/id3v1.h"
#include "tags/id3v2.h"
#include "tracklist/row_tags.h"

namespace tarvolin {

namespace {

constexpr char kM3uFirstLine[] = "#EXTM3U";
constexpr char kPlsFirstLine[] = "[playlist]";

// The number of the row being filled: the spare row's index.
std::string SpareRowNumber(const TrackList& tracks) {
  return std::to_string(tracks.RowCount() - 1);
}

// Whether a playlist entry names an existing file. A NUL ends a name for
// the system, which would find a different file than the entry names: such
// an entry names none.
bool EntryExists(FileSystem& files, const std::string& path) {
  return path.find('\0') == std::string::npos && files.FileExists(path);
}

// The file opened for reading; its error names it.
std::unique_ptr<File> OpenNamingFile(FileSystem& files, const std::string& path) {
  try {
    return files.Open(path, OpenMode::kRead);
  } catch (const IoError& error) {
    throw NamingFile(path, error);
  }
}

// An open playlist and its lines; the file is closed on every path. Its
// errors name the playlist.
class PlaylistFile {
 public:
  PlaylistFile(FileSystem& files, const std::string& path)
      : path_(path), file_(OpenNamingFile(files, path)), lines_(*file_, IsM3u8Name(path)) {}
  // Winamp's own playlist file, which Winamp writes in the legacy code page.
  PlaylistFile(FileSystem& files, const std::string& path, PlaylistWriter writer)
      : path_(path),
        file_(OpenNamingFile(files, path)),
        lines_(writer == PlaylistWriter::kWinamp ? PlaylistTextLines::InLegacyCodePage(*file_)
                                                 : PlaylistTextLines(*file_, IsM3u8Name(path))) {}
  // Reads the first line (an empty file has an empty one) and compares it.
  bool FirstLineIs(const char* expected) {
    std::string line;
    Next(line);
    return line == expected;
  }
  bool Next(std::string& line) {
    try {
      return lines_.Next(line);
    } catch (const IoError& error) {
      throw NamingFile(path_, error);
    }
  }

 private:
  std::string path_;
  std::unique_ptr<File> file_;
  PlaylistTextLines lines_;
};

}  // namespace

namespace {

// An M3U entry as its read gives it: whether its file is there, and then,
// when tags are read, its row tags or the error reading them, which the
// entry's row reports in its turn.
struct EntryRead {
  bool exists = false;
  RowTags tags;
  std::optional<IoError> error;
};

}  // namespace

PlaylistReadResult AppendM3uEntries(TrackList& tracks, bool read_tags, const std::string& path,
                                    PlaylistWriter writer) {
  PlaylistReadResult result;
  FileSystem& files = Files();
  PlaylistFile playlist(files, path, writer);
  if (!playlist.FirstLineIs(kM3uFirstLine)) {
    result.refused = true;
    return result;
  }
  // The playlist's lines are read first (an error reading them comes after
  // the entries before it); the entries' tags are read ahead on worker
  // threads, or on this thread for a short list, without tags or with no
  // workers; the rows and the tag errors follow in the entries' order.
  std::vector<std::string> entries;
  std::exception_ptr playlist_error;
  try {
    std::string line;
    // Empty lines and comments (#EXTINF included) name no file.
    while (playlist.Next(line))
      if (!line.empty() && line.front() != '#') {
        std::string entry = PlaylistEntryPath(path, line);
        // Winamp lists a file it was given by its short name so.
        entries.push_back(writer == PlaylistWriter::kWinamp ? WithLongNames(entry)
                                                            : std::move(entry));
      }
  } catch (const IoError&) {
    playlist_error = std::current_exception();
  }
  const int workers = read_tags ? ReadAheadWorkersFor(entries.size()) : 0;
  std::vector<TID3v2> readers(workers > 0 ? static_cast<size_t>(workers) : 1);
  ReadAhead<EntryRead> ahead(entries.size(), workers, [&](size_t index, int worker) {
    EntryRead read;
    read.exists = EntryExists(files, entries[index]);
    if (!read.exists || !read_tags) return read;
    try {
      read.tags = ReadRowTags(readers[static_cast<size_t>(worker)], entries[index], files);
    } catch (const IoError& error) {
      read.error = error;
    }
    return read;
  });
  for (const std::string& entry : entries) {
    const EntryRead read = ahead.Take();
    tracks.AppendToColumn(kNumColumn, SpareRowNumber(tracks));
    if (!read.exists) {
      ++result.missing;  // the number stays in the spare row for the next append
      continue;
    }
    tracks.AppendToColumn(kFilenameColumn, entry);
    if (read_tags) {
      if (read.error) throw NamingFile(entry, *read.error);
      tracks.AppendToColumn(kArtistColumn, read.tags.artist);
      tracks.AppendToColumn(kTitleColumn, read.tags.title);
    }
    tracks.CommitRow();
  }
  if (playlist_error) std::rethrow_exception(playlist_error);
  return result;
}

std::string PlaylistEntryPath(const std::string& playlist_path, const std::string& entry) {
  const bool drive = entry.size() >= 2 && entry[1] == ':' &&
                     ((entry[0] >= 'A' && entry[0] <= 'Z') || (entry[0] >= 'a' && entry[0] <= 'z'));
  if (entry.empty() || drive || entry.starts_with("\\\\") || entry.starts_with("//")) return entry;
  // The root the entry stands on and the folders below it, from the
  // playlist's path: "C:" or "\\server\share", then its folders.
  const std::string folder = FolderPart(playlist_path);
  std::string root;
  size_t rest = 0;
  if (folder.starts_with("\\\\")) {
    const size_t server_end = folder.find('\\', 2);
    const size_t share_end =
        server_end == std::string::npos ? std::string::npos : folder.find('\\', server_end + 1);
    root = folder.substr(0, share_end);
    rest = share_end == std::string::npos ? folder.size() : share_end;
  } else if (folder.size() >= 2 && folder[1] == ':') {
    root = folder.substr(0, 2);
    rest = 2;
  } else {
    return entry;  // a playlist without a drive or a server: nothing to stand on
  }
  std::vector<std::string> parts;
  auto take = [&parts](std::string_view text) {
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find_first_of("\\/", start);
      if (end == std::string_view::npos) end = text.size();
      const std::string_view part = text.substr(start, end - start);
      if (part == "..") {
        if (!parts.empty()) parts.pop_back();
      } else if (!part.empty() && part != ".") {
        parts.emplace_back(part);
      }
      start = end + 1;
    }
  };
  if (entry.front() != '\\' && entry.front() != '/') take(std::string_view(folder).substr(rest));
  take(entry);
  std::string path = root;
  for (const std::string& part : parts) path += "\\" + part;
  return path;
}

bool PlsEntryPath(const std::string& line, std::string& path) {
  if (line.find("File") == std::string::npos) return false;
  const size_t equals = line.find('=');
  path = equals == std::string::npos ? line : line.substr(equals + 1);
  return true;
}

PlaylistReadResult AppendPlsEntries(TrackList& tracks, bool read_tags, const std::string& path) {
  PlaylistReadResult result;
  FileSystem& files = Files();
  PlaylistFile playlist(files, path);
  if (!playlist.FirstLineIs(kPlsFirstLine)) {
    result.refused = true;
    return result;
  }
  std::string line, entry;
  while (playlist.Next(line)) {
    if (!PlsEntryPath(line, entry)) continue;  // NumberOfEntries, Length, Version, ...
    entry = PlaylistEntryPath(path, entry);
    if (!EntryExists(files, entry)) {
      ++result.missing;
      continue;
    }
    tracks.AppendToColumn(kNumColumn, SpareRowNumber(tracks));
    tracks.AppendToColumn(kFilenameColumn, entry);
    if (read_tags) {
      Id3v1Record tag;
      try {
        tag = ReadId3v1Tag(files, entry);
      } catch (const IoError& error) {
        throw NamingFile(entry, error);
      }
      tracks.AppendToColumn(kArtistColumn, TrimTagText(tag.Artist));
      tracks.AppendToColumn(kTitleColumn, TrimTagText(tag.Title));
    }
    tracks.CommitRow();
  }
  return result;
}

std::string FileExtension(const std::string& path) {
  const size_t at = path.find_last_of(".\\:");
  if (at == std::string::npos || path[at] != '.') return {};
  return path.substr(at);
}

bool IsM3u8Name(const std::string& path) {
  std::string extension = FileExtension(path);
  for (char& c : extension)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return extension == ".m3u8";
}

}  // namespace tarvolin
