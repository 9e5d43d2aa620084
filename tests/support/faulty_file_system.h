// A file system that passes every call to another one and fails chosen
// calls, for failures a real file system cannot be made to produce on
// demand (a read-only file as root under Wine, a full disk, a short read).
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/forwarding_file_system.h"

namespace tarvolin {

enum class FaultOp {
  kOpenRead,   // Open with OpenMode::kRead fails
  kOpenWrite,  // Open with OpenMode::kReadWrite fails
  kSize,       // File::Size (or learning the size in ReadTail) fails
  kRead,       // File::ReadAt or ReadTail fails
  kShortRead,  // File::ReadAt returns at most `partial` bytes, no error;
               // ReadTail, which must read all it asks, fails
  kWrite,      // File::WriteAt writes `partial` bytes, then fails
  kTruncate,   // File::Truncate fails
  kCopy,       // Copy fails, copying nothing
  kMove,       // Move fails, renaming nothing
  kDelete,     // Delete fails, deleting nothing
  kCreateNew,  // CreateNew fails (not as a taken name), creating nothing
  kFlush,      // File::Flush fails
  kGetTime,    // File::ModifiedTime fails
  kSetTime,    // File::SetModifiedTime fails, changing nothing
};

struct Fault {
  FaultOp op;
  int skip = 0;        // how many matching calls pass before the fault fires
  size_t partial = 0;  // bytes a failing write or a short read still moves
  std::string text = "The request could not be performed because of an I/O device error.";
  bool once = true;  // fire once, then let calls pass again
  std::string path;  // only calls on this file (as opened, letter case too); empty: any file
};

class FaultyFileSystem : public ForwardingFileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& inner) : ForwardingFileSystem(inner) {}

  void Inject(const Fault& fault) {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_.push_back({fault, fault.skip, false});
  }
  // Whether every injected fault has fired.
  bool AllFired() const;

  std::unique_ptr<File> Open(const std::string& path, OpenMode mode) override;
  // Created files fail as opened ones do (kOpenWrite, then their calls).
  std::unique_ptr<File> Create(const std::string& path) override;
  std::unique_ptr<File> CreateNew(const std::string& path) override;
  FileOpResult Copy(const std::string& from, const std::string& to) override {
    if (const Fault* f = Take(FaultOp::kCopy, from)) return {false, f->text};
    return inner_.Copy(from, to);
  }
  FileOpResult Move(const std::string& from, const std::string& to) override {
    if (const Fault* f = Take(FaultOp::kMove, from)) return {false, f->text};
    return inner_.Move(from, to);
  }
  FileOpResult Delete(const std::string& path) override {
    if (const Fault* f = Take(FaultOp::kDelete, path)) return {false, f->text};
    return inner_.Delete(path);
  }

  // The fault that fires for this call on the file at path, or null.
  const Fault* Take(FaultOp op, const std::string& path);

 private:
  struct Armed {
    Fault fault;
    int to_skip;
    bool fired;
  };
  // The calls of a load's workers come from several threads. Skips are
  // counted over all of them: with workers, only a fault on one path
  // fires at a call that does not depend on their timing.
  mutable std::mutex mutex_;
  std::vector<Armed> faults_;
};

}  // namespace tarvolin
