// A file system that passes every call on to another one and adds up the
// time each kind of call takes there, so that a profiled loading pass shows
// where its time goes: in the calls, or in our own code between them.
#pragma once

#include <memory>

#include "platform/forwarding_file_system.h"

namespace tarvolin::bench {

// Seconds spent in each kind of call.
struct CallTimes {
  double open = 0, close = 0, size = 0, read = 0, write = 0, truncate = 0, exists = 0,
         handle_info = 0, set_attributes = 0, list = 0;
  double Total() const {
    return open + close + size + read + write + truncate + exists + handle_info + set_attributes +
           list;
  }
  CallTimes operator-(const CallTimes& o) const {
    return {open - o.open,
            close - o.close,
            size - o.size,
            read - o.read,
            write - o.write,
            truncate - o.truncate,
            exists - o.exists,
            handle_info - o.handle_info,
            set_attributes - o.set_attributes,
            list - o.list};
  }
  CallTimes& operator+=(const CallTimes& o) {
    open += o.open, close += o.close, size += o.size, read += o.read, write += o.write,
        truncate += o.truncate, exists += o.exists, handle_info += o.handle_info,
        set_attributes += o.set_attributes, list += o.list;
    return *this;
  }
};

// Copies, renames and deletions pass untimed: no measured pass makes them.
class TimingFileSystem : public ForwardingFileSystem {
 public:
  explicit TimingFileSystem(FileSystem& inner) : ForwardingFileSystem(inner) {}

  std::unique_ptr<File> Open(const std::string& path, OpenMode mode) override;
  bool FileExists(const std::string& path) override;
  void SetAttributes(const std::string& path, uint32_t attributes) override;
  void List(const std::string& pattern,
            const std::function<void(const FolderEntry&)>& visit) override;

  // The sums so far (a copy: the calls may go on on other threads).
  CallTimes Times() const;

 private:
  CallTimes times_;
};

}  // namespace tarvolin::bench
