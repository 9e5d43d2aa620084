#include "winamp/ui/player_panel.h"

#include <windows.h>
// After windows.h, whose types it needs.
#include <commctrl.h>

#include <utility>

#include "platform/file_system.h"
#include "platform/ui/dialogs.h"
#include "platform/win32_wide.h"
#include "tags/id3v1.h"
#include "winamp/player_panel.h"
#include "winamp/ui/win32_winamp_transport.h"
#include "winamp/winamp_control.h"

namespace tarvolin {

namespace {

// The mouse-move watch on the hinted buttons, apart from the window layer's
// own subclass of them.
constexpr UINT_PTR kMouseMoveSubclassBase = 0x7B00;
// Between two looks at a Winamp that Play has started.
constexpr unsigned kStartPollMs = 200;

// Milliseconds from now to just after the start of the next even second.
unsigned DelayToNextRefresh() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  unsigned left = (now.wSecond % 2 == 0 ? 2000u : 1000u) - now.wMilliseconds;
  return left + 5;
}

std::string LocalClockText() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  wchar_t weekday[80] = L"";
  wchar_t date[80] = L"";
  GetDateFormatW(LOCALE_USER_DEFAULT, 0, &now, L"dddd", weekday, 80);
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, date, 80);
  return ClockText(FromWide(weekday), FromWide(date), now.wHour, now.wMinute, now.wSecond);
}

}  // namespace

PlayerPanel::PlayerPanel(TrackList& tracks, PlayerPanelContext& context)
    : tracks_(tracks),
      now_playing_panel_(context.NowPlayingPanel()),
      buttons_(context.PlayerButtons()),
      status_(context.Status()),
      context_(context) {}

PlayerPanel::~PlayerPanel() {
  if (!subclassed_) return;
  for (int b : {kFirst, kPrevious, kNext, kLast})
    if (HWND hwnd = buttons_[b]->Handle())
      RemoveWindowSubclass(hwnd, ButtonProc, kMouseMoveSubclassBase + b);
}

void PlayerPanel::Start() {
  buttons_[kFirst]->OnClick = [this] { OnFirstTrackClick(); };
  buttons_[kPrevious]->OnClick = [this] { OnPreviousTrackClick(); };
  buttons_[kPlay]->OnClick = [this] { OnPlayClick(); };
  buttons_[kPause]->OnClick = [this] { OnPauseClick(); };
  buttons_[kStop]->OnClick = [this] { OnStopClick(); };
  buttons_[kNext]->OnClick = [this] { OnNextTrackClick(); };
  buttons_[kLast]->OnClick = [this] { OnLastTrackClick(); };
  buttons_[kPlay]->SetHint("Play");
  buttons_[kPause]->SetHint("Pause");
  buttons_[kStop]->SetHint("Stop");
  if (!subclassed_) {
    for (int b : {kFirst, kPrevious, kNext, kLast})
      SetWindowSubclass(buttons_[b]->Handle(), ButtonProc, kMouseMoveSubclassBase + b,
                        reinterpret_cast<DWORD_PTR>(this));
    subclassed_ = true;
  }
  now_playing_panel_.OnClick = [this] { OnNowPlayingClick(); };
  refresh_timer_.OnTimer = [this] { RefreshTick(); };
  start_timer_.OnTimer = [this] { StartWaitTick(); };
  ArmRefresh();
}

LRESULT CALLBACK PlayerPanel::ButtonProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                         UINT_PTR id, DWORD_PTR data) {
  if (message == WM_MOUSEMOVE) {
    try {
      reinterpret_cast<PlayerPanel*>(data)->MouseMove(
          static_cast<int>(id - kMouseMoveSubclassBase));
    } catch (const std::exception& error) {
      ui::ShowStandardError(error.what());
    }
  }
  return DefSubclassProc(hwnd, message, wparam, lparam);
}

void PlayerPanel::MouseMove(int button) {
  switch (button) {
    case kFirst:
      return OnFirstTrackMouseMove();
    case kPrevious:
      return OnPreviousTrackMouseMove();
    case kNext:
      return OnNextTrackMouseMove();
    case kLast:
      return OnLastTrackMouseMove();
    default:
      return;
  }
}

void PlayerPanel::ArmRefresh() {
  refresh_timer_.SetInterval(DelayToNextRefresh());
  refresh_timer_.SetEnabled(true);
}

void PlayerPanel::RefreshTick() {
  // A timer may fire a little early; the clock decides, as it always has.
  SYSTEMTIME now;
  GetLocalTime(&now);
  if (RefreshDue(now.wSecond, now.wMilliseconds)) IdleRefresh();
  ArmRefresh();
}

void PlayerPanel::IdleRefresh() {
  status_.SetPanelText(kClockPanel, LocalClockText());
  UpdateNowPlaying();
  now_playing_panel_.SetText(kPanelCaptionLead + now_playing_);
}

void PlayerPanel::UpdateNowPlaying() {
  WinampControl& winamp = Winamp();
  now_playing_ =
      winamp.WinampRunning() ? WinampEntryText(winamp.WinampListPos()) : kWinampNotRunningText;
}

std::string PlayerPanel::WinampEntryText(int n) {
  return tarvolin::WinampEntryText(Winamp(), context_.WinampPath(), tracks_, n);
}

void PlayerPanel::OnFirstTrackClick() {
  WinampControl& winamp = Winamp();
  if (winamp.WinampRunning()) winamp.WinampPlayTrack(1);
}

void PlayerPanel::OnPreviousTrackClick() {
  WinampControl& winamp = Winamp();
  if (winamp.WinampRunning()) winamp.WinampPrevious();
}

void PlayerPanel::OnPlayClick() {
  WinampControl& winamp = Winamp();
  if (!winamp.WinampRunning()) return StartWinampAndPlay();
  if (winamp.WinampPlayState() == kWinampPaused) {
    winamp.WinampPlay();  // resumes
  } else {
    // From the start of the current entry, also when it was playing. The
    // stop is waited for, else the play-state query in WinampPlay may still
    // find the entry playing and press nothing.
    winamp.WinampStopAndWait();
    winamp.WinampPlay();
  }
}

void PlayerPanel::OnPauseClick() {
  WinampControl& winamp = Winamp();
  if (!winamp.WinampRunning()) return;
  if (winamp.WinampPlayState() == kWinampPlaying)
    winamp.WinampPause();
  else
    winamp.WinampPlay();  // resumes a paused Winamp, starts a stopped one
}

void PlayerPanel::OnStopClick() {
  WinampControl& winamp = Winamp();
  if (winamp.WinampRunning()) winamp.WinampStop();
}

void PlayerPanel::OnNextTrackClick() {
  WinampControl& winamp = Winamp();
  if (winamp.WinampRunning()) winamp.WinampNext();
}

void PlayerPanel::OnLastTrackClick() {
  WinampControl& winamp = Winamp();
  if (winamp.WinampRunning()) winamp.WinampPlayTrack(winamp.WinampListLength());
}

void PlayerPanel::StartWinampAndPlay() {
  const std::string program = context_.WinampPath();
  if (!Files().FileExists(program)) {
    ui::Dialogs().ShowMessage({"Cannot add files to Winamp.\rWinamp not found!", "Error",
                               ui::MessageIcon::Warning, ui::MessageButtons::Ok});
    return;
  }
  if (WaitingForWinamp()) return;  // already started; the wait goes on
  StartWinamp(program, "");
  // Wait for it to play without blocking the window: a timer keeps asking
  // it to play until it does or the wait runs out.
  start_deadline_ = std::chrono::steady_clock::now() + start_wait_;
  start_timer_.SetInterval(kStartPollMs);
  start_timer_.SetEnabled(true);
}

void PlayerPanel::StartWaitTick() {
  WinampControl& winamp = Winamp();
  winamp.WinampPlay();
  if (winamp.WinampRunning() && winamp.WinampPlayState() == kWinampPlaying) {
    start_timer_.SetEnabled(false);
    return;
  }
  if (std::chrono::steady_clock::now() < start_deadline_) return;
  start_timer_.SetEnabled(false);
  // A Winamp that came up with an empty playlist has nothing to play: the
  // panel says so already. Otherwise it did not come up, or would not play.
  if (winamp.WinampRunning() && winamp.WinampListLength() <= 0) return;
  ui::Dialogs().ShowMessage(
      {winamp.WinampRunning() ? "Winamp was started but does not play." : "Winamp did not start.",
       "Error", ui::MessageIcon::Warning, ui::MessageButtons::Ok});
}

void PlayerPanel::BuildHint(Button button, const char* prefix, int entry) {
  buttons_[button]->SetHint(prefix + TrimTagText(WinampEntryText(entry)));
}

void PlayerPanel::OnFirstTrackMouseMove() {
  if (Winamp().WinampRunning()) BuildHint(kFirst, "First track: ", 1);
}

void PlayerPanel::OnPreviousTrackMouseMove() {
  WinampControl& winamp = Winamp();
  if (!winamp.WinampRunning()) return;
  BuildHint(kPrevious,
            "Previous track: ", PreviousEntry(winamp.WinampListPos(), winamp.WinampListLength()));
}

void PlayerPanel::OnNextTrackMouseMove() {
  WinampControl& winamp = Winamp();
  if (!winamp.WinampRunning()) return;
  BuildHint(kNext, "Next track: ", NextEntry(winamp.WinampListPos(), winamp.WinampListLength()));
}

void PlayerPanel::OnLastTrackMouseMove() {
  WinampControl& winamp = Winamp();
  if (winamp.WinampRunning()) BuildHint(kLast, "Last track: ", winamp.WinampListLength());
}

void PlayerPanel::OnNowPlayingClick() {
  const int row = WinampCurrentRow(Winamp(), context_.WinampPath(), tracks_);
  if (row == 0) return;
  tracks_.SetTopRow(row);
  const int before = tracks_.Row();
  tracks_.SetCurrentRow(row);
  // The list runs its own click reaction when it has one; without it the
  // details are shown from here.
  if (row != before && !tracks_.Hooks().click) context_.GridClick();
}

}  // namespace tarvolin
