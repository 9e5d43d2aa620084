/*
 * Builds a text table of the listed files' tags on a worker thread and writes it to a file the
 * user has chosen. The command asks for the name on the calling thread, then gives the job its own
 * copy of the paths. The job gathers the stamp, the heading and one row per path in memory and
 * writes only after the last tag has been read.
 */
#include "playlists/ui/ascii_table.h"

#include <memory>
#include <optional>
#include <utility>

#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "playlists/ascii_table.h"
#include "playlists/ui/m3u_writer.h"
#include "tags/id3v1.h"

namespace tarvolin {
namespace {

// What the locale formatter gives for time, or empty when it fails.
std::string Formatted(int(WINAPI* format)(LCID, DWORD, const SYSTEMTIME*, LPCSTR, LPSTR, int),
                      LCID locale, DWORD flags, const SYSTEMTIME& time) {
  // The first call only asks for the size, which counts the closing NUL: an 8-character date gives
  // 9, and the text is cut back to 8 after the second call.
  const int size = format(locale, flags, &time, nullptr, nullptr, 0);
  if (size <= 0) return {};
  std::string text(static_cast<size_t>(size), '\0');
  const int length = format(locale, flags, &time, nullptr, text.data(), size);
  text.resize(length > 0 ? static_cast<size_t>(length - 1) : 0);
  return text;
}

}  // namespace

ui::FileDialogArgs AsciiDialogArgs() {
  ui::FileDialogArgs args;
  args.filter = "ASCII text file|*.txt";
  args.default_extension = "txt";
  args.options.overwrite_prompt = true;
  args.options.hide_read_only = true;
  args.options.path_must_exist = true;
  args.options.resizable = true;
  return args;
}

SYSTEMTIME LocalNow() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return now;
}

std::string RegionalDateTime(const SYSTEMTIME& time, LCID locale) {
  std::string text = Formatted(GetDateFormatA, locale, DATE_SHORTDATE, time);
  // Milliseconds are not looked at, so the whole first second of a day gives the date alone.
  if (time.wHour == 0 && time.wMinute == 0 && time.wSecond == 0) return text;
  return text + " " + Formatted(GetTimeFormatA, locale, 0, time);
}

AsciiTableJob::AsciiTableJob(std::vector<std::string> paths, std::string file_name,
                             ui::ProgressBar& progress, Clock clock)
    : paths_(std::move(paths)),
      file_name_(std::move(file_name)),
      progress_(progress),
      clock_(std::move(clock)) {}

void AsciiTableJob::Execute() {
  const int n = static_cast<int>(paths_.size());
  ui::ProgressHandOver progress(progress_, n, n + 1);
  std::string text;
  text.reserve(static_cast<size_t>(n) * 128 + 256);
  AppendTextLine(text, AsciiTableStamp(RegionalDateTime(clock_())));
  AppendTextLine(text, "");
  AppendTextLine(text, AsciiTableHeading());
  AppendTextLine(text, "");
  // The tags are read ahead on worker threads; the steps and the lines
  // follow here in the list's order.
  TableTags tag;
  TableTagsInOrder tags_in_order(paths_);
  // Next takes no path: it has to be called exactly once per path, in this order, to keep steps,
  // rows and error messages matched to their files.
  for (const std::string& path : paths_) {
    progress.Step();
    try {
      tag = tags_in_order.Next();
    } catch (const IoError& error) {
      progress.Flush();
      const std::string message =
          "Can not read the tag of " + path + ":\r" + error.what() + "\rThe table was not written.";
      Synchronize([&] {
        ui::Dialogs().ShowMessage(
            {message, "Error", ui::MessageIcon::Error, ui::MessageButtons::Ok});
      });
      // Leaves before the write below, so the chosen file is not touched.
      return;
    }
    AppendTextLine(text, AsciiTableRow(tag));
  }
  // UTF-8 without a byte-order mark, whatever the program's code page.
  WriteTextFileOrReport(file_name_, TextToUtf8(text));
}

AsciiCommand::AsciiCommand(TrackList& tracks, ui::ProgressBar& progress)
    : tracks_(tracks), progress_(progress) {}

void AsciiCommand::OnAsciiTableClick() {
  if (tracks_.FileCount() == 0) return;
  progress_.SetPosition(1);
  const std::optional<std::string> chosen = save_dialog_.Save();
  if (!chosen || chosen->empty()) return;
  // The paths are taken after the dialog has closed; later changes to the list do not reach the
  // job.
  slot_.Start(std::make_unique<AsciiTableJob>(ListedPaths(tracks_), *chosen, progress_, clock));
}

}  // namespace tarvolin
