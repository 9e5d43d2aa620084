#include "fileops/file_renamer.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "platform/file_system.h"
#include "platform/text_compare.h"
#include "tags/id3v1.h"
#include "tracklist/track_number.h"

namespace tarvolin {

namespace {

constexpr int64_t kLargestFirstNumber = 999'999'999'999;
constexpr char kPartSeparator[] = " - ";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What no file name may hold, beside the codes below 32.
constexpr std::string_view kNotInNames = "<>:\"/\\|?*";
// What no folder of a path may hold, beside the codes below 32: "\"
// separates the folders, and ":" after the drive is left to the system.
constexpr std::string_view kNotInFolders = "<>\"|?*";

bool HoldsAnyOf(std::string_view text, std::string_view forbidden) {
  return std::any_of(text.begin(), text.end(), [forbidden](char c) {
    return static_cast<unsigned char>(c) < 32 || forbidden.find(c) != std::string_view::npos;
  });
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The length of an absolute path's start, "X:\" or "\\", or 0 for a path
// that is not absolute.
size_t AbsolutePrefix(const std::string& path) {
  if (path.size() >= 3 && IsLetter(path[0]) && path[1] == ':' && path[2] == '\\') return 3;
  if (path.size() > 2 && path[0] == '\\' && path[1] == '\\') return 2;
  return 0;
}

// Whether anything, a file or a folder, exists at path.
bool SomethingExists(FileSystem& files, const std::string& path) {
  return files.FileExists(path) || files.FolderExists(path);
}

// Gives a file another spelling of its own name. Some file systems take a
// rename to the same name in other letter case as done and change nothing
// (Wine does), so the file passes through a free name of its folder; should
// the second step fail, it goes back to its old name.
FileOpResult MoveToOtherSpelling(FileSystem& files, const std::string& from,
                                 const std::string& to) {
  std::string passing;
  for (int n = 1;; ++n) {
    passing = from + ".renaming-" + std::to_string(n);
    if (!SomethingExists(files, passing)) break;
  }
  FileOpResult result = files.Move(from, passing);
  if (!result) return result;
  result = files.Move(passing, to);
  if (!result) files.Move(passing, from);
  return result;
}

}  // namespace

std::string ZeroPad3(int64_t number) {
  std::string digits = std::to_string(number);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return digits;
}

std::string CleanFirstNumber(const std::string& text) {
  std::string digits;
  std::copy_if(text.begin(), text.end(), std::back_inserter(digits), IsDigit);
  return digits;
}

int64_t FirstNumberValue(const std::string& digits) {
  int64_t value = 0;
  for (char c : digits) {
    if (!IsDigit(c)) continue;
    value = value * 10 + (c - '0');
    if (value >= kLargestFirstNumber) return kLargestFirstNumber;
  }
  return value;
}

std::string BuildNewName(const RenamerOptions& options, const RenamerSource& source,
                         int64_t first_number) {
  // The parts in their order. A part follows a " - " whenever an earlier
  // part is switched on, even when that part came out empty (a file name
  // without digits).
  struct Part {
    bool on;
    std::string text;
  };
  const Part parts[] = {
      {options.write_track_number, !options.write_track_number ? std::string()
                                   : options.number_from_file_name
                                       ? TrackNumberFromFileName(source.path)
                                       : ZeroPad3(first_number + source.position)},
      {options.write_artist, TrimTagText(source.artist)},
      {options.write_title, TrimTagText(source.title)},
  };
  std::string name;
  bool earlier_on = false;
  for (const Part& part : parts) {
    if (!part.on) continue;
    if (earlier_on) name += kPartSeparator;
    name += part.text;
    earlier_on = true;
  }
  if (options.append_to_current) {
    // The current name without its last four characters, its ".mp3".
    name = WithoutLastCharacters(FileNamePart(source.path), 4) + kPartSeparator + name;
  }
  if (options.show_path) name = FolderPart(source.path) + name;
  if (options.spaces_to_underscores) std::replace(name.begin(), name.end(), ' ', '_');
  std::replace(name.begin(), name.end(), '"', '`');
  return name + ".mp3";
}

void GenerateNewNames(const TrackList& tracks, const RenamerOptions& options, int64_t first_number,
                      const std::function<void(int row, const std::string& name)>& put,
                      const RenamerHooks& hooks) {
  const int count = tracks.FileCount();
  for (int row = 1; row <= count; ++row) {
    RenamerSource source;
    source.path = tracks.Cell(kFilenameColumn, row);
    source.position = row;
    const bool exists =
        hooks.file_exists ? hooks.file_exists(source.path) : Files().FileExists(source.path);
    if (!exists) continue;
    if (hooks.step) hooks.step();
    if (options.tags_from_table) {
      source.artist = tracks.Cell(kArtistColumn, row);
      source.title = tracks.Cell(kTitleColumn, row);
    } else if (hooks.read_tags) {
      hooks.read_tags(source.path, source.artist, source.title);
    } else {
      const Id3v1Record tag = ReadId3v1Tag(source.path);
      source.artist = tag.Artist;
      source.title = tag.Title;
    }
    put(row, BuildNewName(options, source, first_number));
  }
}

std::string TrimBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

RenameTarget ResolveRenameTarget(const std::string& old_path, const std::string& text) {
  const std::string name = TrimBlanks(text);
  const std::string folder = FolderPart(old_path);
  RenameTarget target;
  // The row's own folder in front of a name ("Show path") is the bare name:
  // for a row kept relative it is the only way to write that folder.
  std::string_view bare = name;
  if (!folder.empty() && bare.substr(0, folder.size()) == folder) bare.remove_prefix(folder.size());
  if (bare.find_first_of("\\:") == std::string_view::npos) {
    // The folder part as the row holds it, "\" or ":" at its end or empty
    // for a relative row, so the file stays where the program opens it
    // from: the current folder, a drive's current folder or a full path.
    target.path = folder + std::string(bare);
    if (TrimBlanks(FileNamePart(old_path)).empty())
      target.reason = kFolderUnknownReason;  // the row names no file
    else if (bare.empty() || HoldsAnyOf(bare, kNotInNames))
      target.reason = kBadCharacterReason;
    target.acceptable = target.reason.empty();
    return target;
  }
  // A full path, taken as it stands. Its name is what follows the last "\",
  // so that a ":" there is refused rather than read as a drive; a server's
  // path needs a "\" after the server's name.
  target.path = name;
  const size_t prefix = AbsolutePrefix(name);
  const size_t cut = name.rfind('\\');
  const std::string_view folder_part = std::string_view(name).substr(0, cut + 1);
  const std::string_view file_name = std::string_view(name).substr(cut + 1);
  target.acceptable = prefix > 0 && cut >= 2 && !file_name.empty() &&
                      !HoldsAnyOf(file_name, kNotInNames) &&
                      !HoldsAnyOf(folder_part.substr(prefix), kNotInFolders);
  if (!target.acceptable) target.reason = kBadCharacterReason;
  return target;
}

int CountNamedRows(const std::vector<RenameRow>& rows) {
  return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const RenameRow& row) {
    return !TrimBlanks(row.text).empty();
  }));
}

std::vector<RenameFailure> RenameFiles(std::vector<RenameRow>& rows, TrackList& tracks,
                                       const std::function<void()>& step) {
  std::vector<RenameFailure> failures;
  FileSystem& files = Files();
  // The rows of each path, found once: a scan of the list per renamed file
  // would grow with the square of the list.
  std::unordered_map<std::string, std::vector<int>> rows_of;
  for (int r = 1; r <= tracks.FileCount(); ++r)
    rows_of[tracks.Cell(kFilenameColumn, r)].push_back(r);
  for (RenameRow& row : rows) {
    if (TrimBlanks(row.text).empty()) continue;
    if (step) step();
    const RenameTarget target = ResolveRenameTarget(row.path, row.text);
    if (!target.acceptable) {
      failures.push_back({row.path, target.path, target.reason});
      continue;
    }
    if (target.path == row.path) continue;  // the name it has already
    // Another spelling of the same name is the same file, which exists.
    const bool same_file = UpperCase(target.path) == UpperCase(row.path);
    // A rename never replaces what is there: the file system refuses it,
    // and only then is it worth asking why (one call per file, not three).
    const FileOpResult result = same_file ? MoveToOtherSpelling(files, row.path, target.path)
                                          : files.Move(row.path, target.path);
    if (!result) {
      const bool taken = !same_file && SomethingExists(files, target.path);
      failures.push_back({row.path, target.path, taken ? kNameExistsReason : result.error});
      continue;
    }
    if (auto found = rows_of.find(row.path); found != rows_of.end()) {
      std::vector<int> moved = std::move(found->second);
      rows_of.erase(found);
      for (int r : moved) tracks.SetCell(kFilenameColumn, r, target.path);
      std::vector<int>& now = rows_of[target.path];
      now.insert(now.end(), moved.begin(), moved.end());
    }
    row.path = target.path;
  }
  return failures;
}

std::string RenameFailureText(const std::vector<RenameFailure>& failures) {
  std::string text = "Can not rename file(s):";
  const int count = static_cast<int>(failures.size());
  const int listed = std::min(count, kListedRenameFailures);
  for (int i = 0; i < listed; ++i) {
    const RenameFailure& failure = failures[i];
    text += "\r" + failure.from + " -> " + failure.to + ": " + failure.reason;
  }
  if (count > listed) text += "\r... and " + std::to_string(count - listed) + " more";
  return text;
}

}  // namespace tarvolin
