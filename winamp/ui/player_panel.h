// The remote control for Winamp on the main window: Panel9 shows what
// Winamp plays, seven buttons drive it, four of them with hints naming the
// track they would reach; the same refresh writes the clock into the status
// bar. All talk with Winamp goes through WinampControl.
#pragma once

#include <array>
#include <chrono>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/timer.h"
#include "tracklist/track_list.h"

namespace tarvolin {

// The status bar panel that shows the clock.
inline constexpr int kClockPanel = 2;
// How long Play waits for a Winamp it started to report that it plays.
inline constexpr std::chrono::milliseconds kWinampStartWait{10000};

// What the panel needs of the main window. The controls are taken when the
// panel is made and kept.
class PlayerPanelContext {
 public:
  // Panel9, whose caption shows what Winamp plays.
  virtual ui::Panel& NowPlayingPanel() = 0;
  // First, previous, play, pause, stop, next, last track (SpeedButton23,
  // 18, 19, 20, 21, 22, 24).
  virtual std::array<ui::SpeedButton*, 7> PlayerButtons() = 0;
  // The status bar, whose panel kClockPanel shows the clock.
  virtual ui::StatusBar& Status() = 0;
  // The current WinAmpPath setting.
  virtual std::string WinampPath() const = 0;
  // The track list's click reaction.
  virtual void GridClick() = 0;

 protected:
  ~PlayerPanelContext() = default;
};

class PlayerPanel {
 public:
  PlayerPanel(TrackList& tracks, PlayerPanelContext& context);
  ~PlayerPanel();
  PlayerPanel(const PlayerPanel&) = delete;
  PlayerPanel& operator=(const PlayerPanel&) = delete;

  // Sets the buttons' clicks, hints and mouse moves and the panel's click,
  // and starts the refresh timer.
  void Start();
  // The refresh: the clock into status panel 2, UpdateNowPlaying, and the
  // panel's caption. The timer runs it in the first tenth of every even
  // second; between those the program sleeps instead of polling.
  void IdleRefresh();
  void UpdateNowPlaying();
  // The display text of entry n of Winamp's playlist (counted from 1).
  std::string WinampEntryText(int n);
  const std::string& NowPlaying() const { return now_playing_; }

  void SpeedButton23Click();  // first track
  void SpeedButton18Click();  // previous track
  void SpeedButton19Click();  // play
  void SpeedButton20Click();  // pause
  void SpeedButton21Click();  // stop
  void SpeedButton22Click();  // next track
  void SpeedButton24Click();  // last track; also run after a file was added to Winamp
  void SpeedButton23MouseMove();
  void SpeedButton18MouseMove();
  void SpeedButton22MouseMove();
  void SpeedButton24MouseMove();
  void Panel9Click();

  // Whether Play is still waiting for a Winamp it started.
  bool WaitingForWinamp() const { return start_timer_.Enabled(); }
  // How long Play waits for it (kWinampStartWait unless set).
  void SetStartWait(std::chrono::milliseconds wait) { start_wait_ = wait; }

 private:
  enum Button { kFirst, kPrevious, kPlay, kPause, kStop, kNext, kLast };
  void BuildHint(Button button, const char* prefix, int entry);
  void MouseMove(int button);
  void ArmRefresh();
  void RefreshTick();
  void StartWinampAndPlay();
  void StartWaitTick();
  static LRESULT CALLBACK ButtonProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

  TrackList& tracks_;
  ui::Panel& panel9_;
  std::array<ui::SpeedButton*, 7> buttons_;
  ui::StatusBar& status_;
  PlayerPanelContext& context_;
  std::string now_playing_;
  ui::Timer refresh_timer_;
  ui::Timer start_timer_;
  std::chrono::milliseconds start_wait_ = kWinampStartWait;
  std::chrono::steady_clock::time_point start_deadline_;
  bool subclassed_ = false;
};

}  // namespace tarvolin
