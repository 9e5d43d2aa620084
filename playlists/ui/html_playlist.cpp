#include "playlists/ui/html_playlist.h"

#include <algorithm>
#include <cstdint>

#include "platform/win32_file_system.h"
#include "playlists/html_page.h"

namespace tarvolin {
namespace {

constexpr size_t kWritePiece = 64 * 1024;

// The date in the user's long date format, as the system writes it.
std::string LongDate(const SYSTEMTIME& time) {
  char text[256];
  int length =
      GetDateFormatA(LOCALE_USER_DEFAULT, DATE_LONGDATE, &time, nullptr, text, sizeof text);
  return length > 0 ? std::string(text, static_cast<size_t>(length - 1)) : std::string();
}

// Steps the bar once per file, but writes it to the control only when its
// fill grows by a pixel or at the end: under Wine every change of a progress
// bar costs a tenth to a third of a millisecond. What the bar shows is the
// same as stepping it each time.
class BarSteps {
 public:
  BarSteps(ui::ProgressBar& bar, int min, int max)
      : bar_(bar), min_(min), max_(max), step_(bar.Step()), pixels_(std::max(1, bar.Width())) {
    bar_.SetRange(min, max);
    position_ = shown_ = bar_.Position();
    shown_fill_ = Fill(shown_);
  }
  ~BarSteps() { Show(); }
  void Step() {
    position_ = std::clamp<int64_t>(position_ + step_, min_, max_);
    if (Fill(position_) != shown_fill_ || position_ == max_) Show();
  }

 private:
  int64_t Fill(int64_t position) const {
    return max_ > min_ ? (position - min_) * pixels_ / (max_ - min_) : 0;
  }
  void Show() {
    if (position_ == shown_) return;
    bar_.SetPosition(static_cast<int>(position_));
    shown_ = position_;
    shown_fill_ = Fill(position_);
  }

  ui::ProgressBar& bar_;
  const int64_t min_, max_, step_, pixels_;
  int64_t position_, shown_, shown_fill_;
};

}  // namespace

OutputFile::OutputFile(const std::string& path) : path_(path) {
  // The file binding opens existing files only: the file is made here.
  HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw IoError(SystemErrorText(GetLastError()));
  CloseHandle(handle);
  try {
    file_ = Files().Open(path, OpenMode::kReadWrite);
  } catch (...) {
    DeleteFileA(path.c_str());
    throw;
  }
}

OutputFile::~OutputFile() {
  // Not closed: the writing failed part-way, and no half-written file stays.
  if (closed_) return;
  file_.reset();
  DeleteFileA(path_.c_str());
}

void OutputFile::Write(std::string_view bytes) {
  pending_ += bytes;
  if (pending_.size() >= kWritePiece) Flush();
}

void OutputFile::WriteLine(std::string_view text) {
  pending_ += text;
  pending_ += "\r\n";
  if (pending_.size() >= kWritePiece) Flush();
}

void OutputFile::Close() {
  Flush();
  file_.reset();
  closed_ = true;
}

void OutputFile::Flush() {
  if (pending_.empty() || !file_) return;
  // Handed on before the write, so that a failed piece is not tried again.
  std::string piece;
  piece.swap(pending_);
  file_->WriteAt(written_, piece.data(), piece.size());
  written_ += static_cast<int64_t>(piece.size());
}

HtmlPlaylistCommand::HtmlPlaylistCommand(TrackList& tracks, ui::ProgressBar& progress,
                                         std::function<std::string()> home_page)
    : SaveDialog4{{"", "HTML file|*.htm", "htm", "", {}}},
      tracks_(tracks),
      progress_(progress),
      home_page_(std::move(home_page)),
      now_([] {
        SYSTEMTIME time;
        GetLocalTime(&time);
        return time;
      }) {
  ui::FileDialogOptions& options = SaveDialog4.args.options;
  options.overwrite_prompt = true;
  options.hide_read_only = true;
  options.resizable = true;
  options.no_recent = true;
}

void HtmlPlaylistCommand::HTMLplaylist1Click() {
  const int count = tracks_.FileCount();
  if (count <= 0) return;
  const std::optional<std::string> chosen = SaveDialog4.Save();
  if (!chosen || chosen->empty()) return;
  try {
    OutputFile file(*chosen);
    const SYSTEMTIME time = now_();
    const std::string home_page = home_page_ ? home_page_() : std::string();
    for (const std::string& line :
         HtmlPageHead(home_page, HtmlPageDate(LongDate(time), time.wHour, time.wMinute)))
      file.WriteLine(line);
    BarSteps steps(progress_, 1, count + 1);
    std::string line;
    for (int row = 1; row <= count; ++row) {
      steps.Step();
      HtmlTrackLine(tracks_.Cell(kNumColumn, row), tracks_.Cell(kArtistColumn, row),
                    tracks_.Cell(kTitleColumn, row), line);
      file.WriteLine(line);
    }
    file.WriteLine(kHtmlPageLastLine);
    file.Close();
  } catch (const IoError& error) {
    ui::ShowStandardError(error.what());
  }
}

}  // namespace tarvolin
