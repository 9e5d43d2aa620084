// An in-memory file system with Windows path rules (case-insensitive names,
// "\" separators, wildcard masks). Native tests and the fuzz targets run the
// tag engine and the loaders over it; its calls may come from several
// threads.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace tarvolin {

struct FileAttributes {
  bool read_only = false;
  bool hidden = false;
  bool system = false;
  bool archive = true;
};

// The attributes as the binding's bits, and back.
uint32_t AttributeBits(const FileAttributes& attributes);
FileAttributes FromAttributeBits(uint32_t bits);

class MemoryFileSystem : public FileSystem {
 public:
  using Attributes = FileAttributes;

  // Adds or replaces a file; its folders are created as needed.
  void AddFile(const std::string& path, std::string bytes, Attributes attributes = {});
  void AddFolder(const std::string& path, bool hidden = false, bool system = false);
  // Adds a folder link (a symbolic link or junction) at path that leads to
  // the folder target, which need not exist yet. Paths through it name what
  // lies under target; a path that passes more than kMaxLinks links finds
  // nothing, as the system's limit has it.
  void AddFolderLink(const std::string& path, const std::string& target);
  static constexpr int kMaxLinks = 40;
  void Remove(const std::string& path);
  // The bytes of a file; throws std::out_of_range when there is none.
  const std::string& Bytes(const std::string& path) const;
  Attributes AttributesOf(const std::string& path) const;
  // A file's modification time. Every file gets one from a clock that moves
  // on at each change (adding, writing, cutting), so a test sees whether a
  // time was kept; throws std::out_of_range when there is no entry.
  int64_t ModifiedTimeOf(const std::string& path) const;
  // Whether a file was written since it was last flushed.
  bool Unflushed(const std::string& path) const;
  // The file system as a stopped process leaves it: every handle closed
  // (so a file marked to be deleted on closing is gone), every byte written
  // so far in place, whether flushed or not. For crash models.
  std::unique_ptr<MemoryFileSystem> Snapshot() const;
  // The volume serial number that identities carry.
  static constexpr uint32_t kVolume = 0x7A2D5C01;
  // How many files are open right now.
  int OpenCount() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return open_count_;
  }

  std::unique_ptr<File> Open(const std::string& path, OpenMode mode) override;
  std::unique_ptr<File> Create(const std::string& path) override;
  std::unique_ptr<File> CreateNew(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  bool FolderExists(const std::string& path) override;
  std::optional<int64_t> FileSize(const std::string& path) override;
  void SetAttributes(const std::string& path, uint32_t attributes) override;
  std::optional<uint32_t> GetAttributes(const std::string& path) override;
  FileOpResult CreateFolder(const std::string& path) override;
  void List(const std::string& pattern,
            const std::function<void(const FolderEntry&)>& visit) override;
  FileOpResult Copy(const std::string& from, const std::string& to) override;
  FileOpResult Move(const std::string& from, const std::string& to) override;
  // Both fail, as Windows does, while a file they concern is open.
  FileOpResult Delete(const std::string& path) override;

 private:
  struct Node {
    std::string path;  // as given, for listing names in their own case
    bool is_folder = false;
    std::string bytes;
    Attributes attributes;
    int64_t modified = 0;
    bool unflushed = false;
    int open = 0;                 // handles open on it
    uint64_t id = 0;              // the file index of its identity
    int writers = 0;              // handles open on it for writing
    int denying_write = 0;        // handles that share reading alone
    bool delete_pending = false;  // goes when its last handle closes
    std::string link_target;      // a folder link's target; empty for others
  };
  class MemoryFile;

  static std::string Key(const std::string& path);
  // The key of what path names once every link in it is followed; empty
  // when it passes too many links.
  std::string ResolvedKey(const std::string& path) const;
  Node* Find(const std::string& path);
  const Node* Find(const std::string& path) const;

  // The next modification time: a FILETIME in 2024, one second on per change.
  int64_t Tick() { return clock_ += 10'000'000; }

  // Every call holds it: a load reads ahead on worker threads while its
  // own thread clears attributes.
  mutable std::recursive_mutex mutex_;
  std::map<std::string, Node> nodes_;
  int open_count_ = 0;
  int64_t clock_ = 133'500'000'000'000'000;
  uint64_t next_id_ = 1;
  int links_ = 0;  // folder links added: paths are resolved only when there are some
};

// Matches a name against a wildcard mask ("*" any run, "?" any one
// character) without regard to ASCII letter case.
bool MatchesMask(const std::string& name, const std::string& mask);

}  // namespace tarvolin
