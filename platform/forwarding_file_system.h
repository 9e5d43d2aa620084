// A file system that passes every call to another one: the base of the
// wrappers that count, time, probe or fail some of the calls and leave the
// rest alone.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/file_system.h"

namespace tarvolin {

// Hands arguments and results through unchanged, so a derived class overrides just the calls it
// wants to see and inherits the rest. Opened files come straight from the wrapped system, so reads
// and writes on them do not pass through here. ScopedFileSystem can make Files() return such a
// wrapper.
class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& inner) : inner_(inner) {}

  std::unique_ptr<File> Open(const std::string& path, OpenMode mode) override {
    return inner_.Open(path, mode);
  }
  std::unique_ptr<File> Create(const std::string& path) override { return inner_.Create(path); }
  // The wrapped system may build this on its own Create(), as MemoryFileSystem does; that call
  // does not come back here, so overriding Create() alone misses it.
  std::unique_ptr<File> CreateNew(const std::string& path) override {
    return inner_.CreateNew(path);
  }
  bool FileExists(const std::string& path) override { return inner_.FileExists(path); }
  bool FolderExists(const std::string& path) override { return inner_.FolderExists(path); }
  std::optional<int64_t> FileSize(const std::string& path) override {
    return inner_.FileSize(path);
  }
  void SetAttributes(const std::string& path, uint32_t attributes) override {
    inner_.SetAttributes(path, attributes);
  }
  std::optional<uint32_t> GetAttributes(const std::string& path) override {
    return inner_.GetAttributes(path);
  }
  FileOpResult CreateFolder(const std::string& path) override { return inner_.CreateFolder(path); }
  void List(const std::string& pattern,
            const std::function<void(const FolderEntry&)>& visit) override {
    inner_.List(pattern, visit);
  }
  FileOpResult Copy(const std::string& from, const std::string& to) override {
    return inner_.Copy(from, to);
  }
  FileOpResult Move(const std::string& from, const std::string& to) override {
    return inner_.Move(from, to);
  }
  FileOpResult Delete(const std::string& path) override { return inner_.Delete(path); }
  // The base class has a default for this and LongPath(), so leaving them out would compile and
  // hide the wrapped system's names.
  std::optional<std::string> ShortPath(const std::string& path) override {
    return inner_.ShortPath(path);
  }
  std::optional<std::string> LongPath(const std::string& path) override {
    return inner_.LongPath(path);
  }

 protected:
  // Not owned; it must outlive this object.
  FileSystem& inner_;
};

}  // namespace tarvolin
