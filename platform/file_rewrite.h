// Changing a file safely: a new version written beside it and put in its
// place in one step, and the modification time kept across a change when
// the user asks for it.
#pragma once

#include <functional>
#include <string>

#include "platform/file_system.h"

namespace tarvolin {

// Whether the tag writers keep the modification time of the files they
// change ("Keep file dates when writing tags"); off unless set. Read and
// set from any thread.
bool KeepFileDates();
void SetKeepFileDates(bool keep);

// Writes a new version of the file at path: write receives the file as it
// is (open for reading) and a new, empty file in the same folder, and fills
// the new one. The new file is then flushed, given the old one's
// modification time when KeepFileDates() is set, and put in place of the
// old one in one step, keeping its attributes. Throws IoError with the
// system's text at any failure (write's own throws pass through); the file
// at path is then exactly as it was and the new file is gone.
void RewriteFile(const std::string& path,
                 const std::function<void(File& original, File& replacement)>& write);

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
