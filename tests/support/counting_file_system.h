// A file system that passes every call to another one and counts them, for
// tests that hold the tag engine to a number of file accesses. The counts
// are atomic: a load's workers open and read files on threads of their own.
#pragma once

#include <atomic>

#include "platform/forwarding_file_system.h"

namespace tarvolin {

class CountingFileSystem : public ForwardingFileSystem {
 public:
  explicit CountingFileSystem(FileSystem& inner) : ForwardingFileSystem(inner) {}

  std::atomic<int> opens{0};  // Open, Create and CreateNew
  std::atomic<int> reads{0};  // ReadAt and ReadTail
  std::atomic<int> sizes{0};  // File::Size
  std::atomic<int> writes{0};
  std::atomic<int> exists{0};
  std::atomic<int> entry_sizes{0};     // FileSize, by path
  std::atomic<int> attributes{0};      // SetAttributes
  std::atomic<int> handle_queries{0};  // File::Attributes
  std::atomic<int> lists{0};
  std::atomic<int> flushes{0};
  std::atomic<int> times{0};  // File::ModifiedTime and SetModifiedTime

  std::unique_ptr<File> Open(const std::string& path, OpenMode mode) override {
    ++opens;
    return std::make_unique<CountingFile>(inner_.Open(path, mode), *this);
  }
  std::unique_ptr<File> Create(const std::string& path) override {
    ++opens;
    return std::make_unique<CountingFile>(inner_.Create(path), *this);
  }
  std::unique_ptr<File> CreateNew(const std::string& path) override {
    ++opens;
    return std::make_unique<CountingFile>(inner_.CreateNew(path), *this);
  }
  bool FileExists(const std::string& path) override {
    ++exists;
    return inner_.FileExists(path);
  }
  std::optional<int64_t> FileSize(const std::string& path) override {
    ++entry_sizes;
    return inner_.FileSize(path);
  }
  void SetAttributes(const std::string& path, uint32_t bits) override {
    ++attributes;
    inner_.SetAttributes(path, bits);
  }
  void List(const std::string& pattern,
            const std::function<void(const FolderEntry&)>& visit) override {
    ++lists;
    inner_.List(pattern, visit);
  }

 private:
  class CountingFile : public File {
   public:
    CountingFile(std::unique_ptr<File> inner, CountingFileSystem& fs)
        : inner_(std::move(inner)), fs_(fs) {}
    int64_t Size() override {
      ++fs_.sizes;
      return inner_->Size();
    }
    size_t ReadAt(int64_t offset, void* buffer, size_t n) override {
      ++fs_.reads;
      return inner_->ReadAt(offset, buffer, n);
    }
    int64_t ReadTail(void* buffer, size_t n) override {
      ++fs_.reads;
      return inner_->ReadTail(buffer, n);
    }
    void WriteAt(int64_t offset, const void* buffer, size_t n) override {
      ++fs_.writes;
      inner_->WriteAt(offset, buffer, n);
    }
    void Truncate(int64_t size) override { inner_->Truncate(size); }
    uint32_t Attributes() override {
      ++fs_.handle_queries;
      return inner_->Attributes();
    }
    void Flush() override {
      ++fs_.flushes;
      inner_->Flush();
    }
    int64_t ModifiedTime() override {
      ++fs_.times;
      return inner_->ModifiedTime();
    }
    void SetModifiedTime(int64_t time) override {
      ++fs_.times;
      inner_->SetModifiedTime(time);
    }
    FileIdentity Identity() override { return inner_->Identity(); }
    void DeleteWhenClosed() override { inner_->DeleteWhenClosed(); }

   private:
    std::unique_ptr<File> inner_;
    CountingFileSystem& fs_;
  };
};

}  // namespace tarvolin
