// The modification time kept across a change when the user asks for it
// ("Keep file dates when writing tags").
#pragma once

#include <cstdint>

#include "platform/file_system.h"

namespace tarvolin {

// Whether the tag writers keep the modification time of the files they
// change; off unless set. Read and set from any thread.
bool KeepFileDates();
void SetKeepFileDates(bool keep);

// Keeps the modification time of a file changed in place through an open
// handle: learnt when made (when KeepFileDates() is set), put back by
// Restore() after the last write. Without Restore() the time is left to
// the system.
class KeptModifiedTime {
 public:
  explicit KeptModifiedTime(File& file);
  void Restore();

 private:
  File& file_;
  bool keep_ = false;
  int64_t time_ = 0;
};

}  // namespace tarvolin
