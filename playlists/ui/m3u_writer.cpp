/*
 * Turns the track list into a playlist file on a worker thread. The click handler copies the paths
 * on the calling thread and starts a job, so the worker never reads the list. The job builds the
 * text, asks for a file name through Synchronize, and only then settles the form of the lines and
 * the encoding, because both depend on the answer. A legacy playlist is encoded completely before
 * a file is opened, so a refused path leads to a question and not to a partial file.
 */
#include "playlists/ui/m3u_writer.h"

#include <memory>
#include <optional>
#include <utility>

#include "platform/file_system.h"
#include "platform/output_file.h"
#include "platform/text_codec.h"
#include "playlists/m3u_text.h"
#include "playlists/playlist_import.h"
#include "playlists/playlist_lines.h"

namespace tarvolin {

ui::FileDialogArgs M3uDialogArgs() {
  ui::FileDialogArgs args;
  // The order of these entries is tied to kM3u8FilterIndex and its two companions, which count
  // from 1: the second entry is 2, the last is 4. Moving an entry without them would write the
  // wrong encoding or path form.
  args.filter =
      "M3U playlist (*.m3u)|*.m3u|M3U8 playlist, UTF-8 (*.m3u8)|*.m3u8|"
      "M3U playlist, paths relative to its folder (*.m3u)|*.m3u|"
      "M3U8 playlist, UTF-8, paths relative to its folder (*.m3u8)|*.m3u8";
  args.default_extension = "m3u";
  args.options.overwrite_prompt = true;
  args.options.hide_read_only = true;
  args.options.resizable = true;
  args.options.no_recent = true;
  return args;
}

ui::MessageBoxArgs UnwritableM3uMessage(const UnwritableM3uPath& unwritable,
                                        const std::string& m3u8_path) {
  const std::string why =
      unwritable.cause == UnwritableM3uCause::kCodePage
          ? "an M3U playlist cannot hold the name\r" + unwritable.path
          : "in an M3U playlist the name\r" + unwritable.path +
                "\rwould read back as another name, since its bytes in code page " +
                std::to_string(LegacyCodePage()) +
                " are also valid UTF-8 and would be read as UTF-8.";
  return {"The playlist was not written: " + why + "\r\rWrite it as the UTF-8 playlist " +
              m3u8_path + " instead?",
          "M3U playlist", ui::MessageIcon::Warning, ui::MessageButtons::YesNo};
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
    // Synchronize runs the lambda before it returns, which is what lets it capture this local by
    // reference.
    const std::string message = error.what();
    ui::Synchronize([&] { ui::ShowStandardError(message); });
  }
}

// The job owns its paths but only refers to the bar and the dialog, so both must outlive it.
M3uPlaylistJob::M3uPlaylistJob(std::vector<std::string> paths, ui::ProgressBar& progress,
                               ui::RememberingFileDialog& dialog)
    : paths_(std::move(paths)), progress_(progress), dialog_(dialog) {}

void M3uPlaylistJob::Execute() {
  // StepAndWrite returns early in several places, so the reset stands here, after whichever return
  // it took.
  StepAndWrite();
  // Written, refused or cancelled: the bar goes back to empty, as it does
  // after every other command that fills it.
  Synchronize([&] { progress_.SetPosition(progress_.Min()); });
}

void M3uPlaylistJob::StepAndWrite() {
  const int n = static_cast<int>(paths_.size());
  ui::ProgressHandOver progress(progress_, n, n + 1);
  std::string text;
  size_t bytes = sizeof kM3uHeader + 1;
  // Two more bytes per path for its line end: paths of 10 and 20 bytes add 12 + 22 = 34.
  for (const std::string& path : paths_) bytes += path.size() + 2;
  text.reserve(bytes);
  AppendTextLine(text, kM3uHeader);
  for (const std::string& path : paths_) {
    progress.Step();
    AppendTextLine(text, path);
  }

  std::optional<std::string> chosen;
  int filter_index = 1;
  // The name and the filter entry are taken in one hand-over, since jobs running side by side
  // share this dialog and its arguments.
  Synchronize([&] {
    chosen = dialog_.Save();
    filter_index = dialog_.args.filter_index;
  });
  if (!chosen || chosen->empty()) return;
  // Relative lines depend on where the playlist goes; the M3U8 beside the
  // chosen name lies in the same folder and takes the same lines.
  const bool relative =
      filter_index == kRelativeM3uFilterIndex || filter_index == kRelativeM3u8FilterIndex;
  const std::vector<std::string> lines = M3uLines(paths_, *chosen, relative);
  // The text so far holds full paths, built before the folder was known, so it is started again
  // from the header.
  if (relative) {
    text.clear();
    AppendTextLine(text, kM3uHeader);
    for (const std::string& line : lines) AppendTextLine(text, line);
  }
  // Either sign is enough: a ".m3u8" name gives UTF-8 even under the first filter entry.
  if (filter_index == kM3u8FilterIndex || filter_index == kRelativeM3u8FilterIndex ||
      IsM3u8Name(*chosen)) {
    WriteTextFileOrReport(*chosen, TextToUtf8(text));
    return;
  }
  UnwritableM3uPath unwritable;
  // The lines are tested, not the full paths, so a folder name that a relative line leaves out
  // cannot cause a refusal.
  const std::optional<std::string> legacy = LegacyM3uBytes(lines, &unwritable);
  if (legacy) {
    WriteTextFileOrReport(*chosen, *legacy);
    return;
  }
  // The question names the file by its full path, not by its line.
  for (size_t i = 0; i < lines.size(); ++i) {
    // Relies on lines and paths_ running in parallel, so that the index of the refused line also
    // finds its full path.
    if (lines[i] == unwritable.path) {
      unwritable.path = paths_[i];
      break;
    }
  }
  // Nothing is written that would name another file or read back as
  // another name; the UTF-8 form holds every name.
  const std::string beside = M3u8NameBeside(*chosen);
  // Starts as No, so that only an explicit Yes writes the second file.
  ui::MessageResult answer = ui::MessageResult::No;
  Synchronize(
      [&] { answer = ui::Dialogs().ShowMessage(UnwritableM3uMessage(unwritable, beside)); });
  if (answer == ui::MessageResult::Yes) WriteTextFileOrReport(beside, TextToUtf8(text));
}

M3uCommand::M3uCommand(TrackList& tracks, ui::ProgressBar& progress)
    : tracks_(tracks), progress_(progress) {}

void M3uCommand::OnM3uPlaylistClick() {
  progress_.SetPosition(1);
  slot_.Start(std::make_unique<M3uPlaylistJob>(ListedPaths(tracks_), progress_, save_dialog_));
}

}  // namespace tarvolin
