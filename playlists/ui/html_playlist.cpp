#include "playlists/ui/html_playlist.h"

#include <algorithm>
#include <cstdint>

#include "platform/output_file.h"
#include "platform/win32_wide.h"
#include "playlists/html_playlist.h"

namespace tarvolin {
namespace {

// The date in the user's long date format, as the system writes it.
std::string LongDate(const SYSTEMTIME& time) {
  wchar_t text[256];
  int length = GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &time, nullptr, text,
                              sizeof text / sizeof text[0]);
  return length > 0 ? FromWide(std::wstring_view(text, static_cast<size_t>(length - 1)))
                    : std::string();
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

HtmlPlaylistCommand::HtmlPlaylistCommand(TrackList& tracks, HtmlPlaylistContext& context)
    : save_dialog_{{"", "HTML file|*.htm", "htm", "", {}}},
      tracks_(tracks),
      context_(context),
      now_([] {
        SYSTEMTIME time;
        GetLocalTime(&time);
        return time;
      }) {
  ui::FileDialogOptions& options = save_dialog_.args.options;
  options.overwrite_prompt = true;
  options.hide_read_only = true;
  options.resizable = true;
  options.no_recent = true;
}

void HtmlPlaylistCommand::OnHtmlPlaylistClick() {
  const int count = tracks_.FileCount();
  if (count <= 0) return;
  const std::optional<std::string> chosen = save_dialog_.Save();
  if (!chosen || chosen->empty()) return;
  try {
    OutputFile file(*chosen);
    const SYSTEMTIME time = now_();
    const std::string home_page = context_.HomePage();
    for (const std::string& line :
         HtmlPageHead(home_page, HtmlPageDate(LongDate(time), time.wHour, time.wMinute)))
      file.WriteLine(line);
    BarSteps steps(context_.Progress(), 1, count + 1);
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
