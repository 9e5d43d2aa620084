/*
 * Carries a file's modification time across an edit; the process-wide flag is sampled once, at
 * construction, so switching it mid-change does not alter Restore().
 */
#include "platform/file_dates.h"

#include <atomic>

namespace tarvolin {

namespace {

std::atomic<bool> g_keep_file_dates{false};

}  // namespace

// Relaxed order is enough because the flag publishes no other data.
bool KeepFileDates() { return g_keep_file_dates.load(std::memory_order_relaxed); }

void SetKeepFileDates(bool keep) { g_keep_file_dates.store(keep, std::memory_order_relaxed); }

KeptModifiedTime::KeptModifiedTime(File& file) : file_(file) {
  if (!KeepFileDates()) return;
  time_ = file.ModifiedTime();
  keep_ = true;
}

void KeptModifiedTime::Restore() {
  if (keep_) file_.SetModifiedTime(time_);
}

}  // namespace tarvolin
