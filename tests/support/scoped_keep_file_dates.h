// The keep-file-dates switch set for a test's scope; what it was comes back
// at its end.
#pragma once

#include "platform/file_dates.h"

namespace tarvolin::testing {

class ScopedKeepFileDates {
 public:
  explicit ScopedKeepFileDates(bool keep) : previous_(KeepFileDates()) { SetKeepFileDates(keep); }
  ~ScopedKeepFileDates() { SetKeepFileDates(previous_); }
  ScopedKeepFileDates(const ScopedKeepFileDates&) = delete;
  ScopedKeepFileDates& operator=(const ScopedKeepFileDates&) = delete;

 private:
  bool previous_;
};

}  // namespace tarvolin::testing
