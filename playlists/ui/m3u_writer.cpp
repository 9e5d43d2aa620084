#include "playlists/ui/m3u_writer.h"

#include <memory>
#include <optional>
#include <utility>

#include "platform/file_system.h"
#include "platform/output_file.h"
#include "playlists/playlist_lines.h"

namespace tarvolin {

ui::FileDialogArgs M3uDialogArgs() {
  ui::FileDialogArgs args;
  args.filter = "M3U playlist|*.m3u";
  args.default_extension = "m3u";
  args.options.overwrite_prompt = true;
  args.options.hide_read_only = true;
  args.options.resizable = true;
  args.options.no_recent = true;
  return args;
}

std::vector<std::string> ListedPaths(const TrackList& tracks) {
  std::vector<std::string> paths;
  paths.reserve(static_cast<size_t>(tracks.FileCount()));
  for (int row = 1; row <= tracks.FileCount(); ++row)
    paths.push_back(tracks.Cell(kFilenameColumn, row));
  return paths;
}

void WriteTextFileOrReport(const std::string& path, const std::string& text) {
  try {
    WriteTextFile(path, text);
  } catch (const IoError& error) {
    const std::string message = error.what();
    ui::Synchronize([&] { ui::ShowStandardError(message); });
  }
}

MakeM3U::MakeM3U(std::vector<std::string> paths, ui::ProgressBar& progress,
                 ui::RememberingFileDialog& dialog)
    : paths_(std::move(paths)), progress_(progress), dialog_(dialog) {}

void MakeM3U::Execute() {
  const int n = static_cast<int>(paths_.size());
  ui::ProgressHandOver progress(progress_, n, n + 1);
  std::string text;
  size_t bytes = sizeof kM3uHeader + 1;
  for (const std::string& path : paths_) bytes += path.size() + 2;
  text.reserve(bytes);
  AppendTextLine(text, kM3uHeader);
  for (const std::string& path : paths_) {
    progress.Step();
    AppendTextLine(text, path);
  }

  std::optional<std::string> chosen;
  Synchronize([&] { chosen = dialog_.Save(); });
  if (!chosen || chosen->empty()) return;
  WriteTextFileOrReport(*chosen, text);
}

M3uCommand::M3uCommand(TrackList& tracks, ui::ProgressBar& progress)
    : tracks_(tracks), progress_(progress) {}

void M3uCommand::Savem3uplaylist1Click() {
  progress_.SetPosition(1);
  slot_.Start(std::make_unique<MakeM3U>(ListedPaths(tracks_), progress_, SaveDialog3));
}

}  // namespace tarvolin
