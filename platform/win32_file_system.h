// The Windows file binding (CreateFileW, ReadFile, FindFirstFileW, ...).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace tarvolin {

// Every Windows file call the binding makes, counted, so that benchmarks can
// report calls per file.
// attributes: the calls by path (GetFileAttributesA, SetFileAttributesA);
// handle_info: the queries of an open handle; list: the directory searches
// (FindFirstFileA, FindNextFileA) of List and FileSize; open: CreateFileA
// of Open, Create and CreateNew; flush: FlushFileBuffers; times: GetFileTime
// and SetFileTime; remove: DeleteFileA and the deletion of a file on its
// closing; attributes also counts CreateDirectoryA.
struct FileCallCounts {
  std::atomic<uint64_t> open{0}, close{0}, size{0}, seek{0}, read{0}, write{0}, truncate{0},
      attributes{0}, handle_info{0}, list{0}, copy{0}, move{0}, remove{0}, flush{0}, times{0};
  uint64_t Total() const {
    return open + close + size + seek + read + write + truncate + attributes + handle_info + list +
           copy + move + remove + flush + times;
  }
  void Reset() {
    for (auto* c : {&open, &close, &size, &seek, &read, &write, &truncate, &attributes,
                    &handle_info, &list, &copy, &move, &remove, &flush, &times})
      *c = 0;
  }
};

class Win32FileSystem : public FileSystem {
 public:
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
  FileOpResult Delete(const std::string& path) override;
  std::optional<std::string> ShortPath(const std::string& path) override;
  std::optional<std::string> LongPath(const std::string& path) override;

  FileCallCounts& Calls() { return calls_; }

 private:
  FileCallCounts calls_;
};

// The program's Windows file system (what Files() gives unless a test swaps it).
Win32FileSystem& WindowsFiles();

// The wide path the system opens for path: a name Windows forbids (which
// Wine lists for a Linux file) as the entry's 8.3 alias, the last name of a
// search pattern left as its mask; then, when longer than MAX_PATH allows,
// absolute in the "\\?\" form ("\\?\UNC\" for a share). Every call of the
// binding takes its paths through here. A name search is counted in list.
std::wstring SystemPath(const std::string& path, bool last_is_pattern, FileCallCounts& calls);

// The system's text for an error code, without the trailing line break.
std::string SystemErrorText(unsigned long code);

}  // namespace tarvolin
