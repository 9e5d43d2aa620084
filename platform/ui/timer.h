// A timer whose OnTimer runs on the user-interface thread, through the
// message loop of the thread that created it.
#pragma once

#include <functional>

#include "platform/ui/window.h"

namespace tarvolin::ui {

class Timer : public Window {
 public:
  explicit Timer(unsigned interval_ms = 1000);
  void SetInterval(unsigned interval_ms);
  unsigned Interval() const { return interval_; }
  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }
  std::function<void()> OnTimer;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  void Restart();
  unsigned interval_;
  bool enabled_ = false;
};

}  // namespace tarvolin::ui
