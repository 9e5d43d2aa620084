/*
 * Stands between a caller and an inner file system and makes chosen calls fail. Opening or
 * creating a file gives a wrapper whose calls, apart from Attributes and Identity, first ask the
 * shared Take for an armed fault on that operation and path. A hit becomes an IoError or a
 * shortened read; otherwise the inner file does the work. The wrappers refer back to the file
 * system, so it must outlive them.
 */
#include "tests/support/faulty_file_system.h"

#include <algorithm>

namespace tarvolin {

namespace {

class FaultyFile : public File {
 public:
  FaultyFile(std::unique_ptr<File> inner, FaultyFileSystem& faults, std::string path)
      : inner_(std::move(inner)), faults_(faults), path_(std::move(path)) {}

  int64_t Size() override {
    if (const Fault* f = Take(FaultOp::kSize)) throw IoError(f->text);
    return inner_->Size();
  }

  size_t ReadAt(int64_t offset, void* buffer, size_t n) override {
    if (const Fault* f = Take(FaultOp::kRead)) throw IoError(f->text);
    if (const Fault* f = Take(FaultOp::kShortRead))
      return inner_->ReadAt(offset, buffer, std::min(n, f->partial));
    return inner_->ReadAt(offset, buffer, n);
  }

  int64_t ReadTail(void* buffer, size_t n) override {
    // Both operations are asked in turn, and a size fault throws before any read fault can count
    // this call.
    if (const Fault* f = Take(FaultOp::kSize)) throw IoError(f->text);
    if (const Fault* f = Take(FaultOp::kRead)) throw IoError(f->text);
    if (Take(FaultOp::kShortRead)) throw IoError("Reached the end of the file.");
    return inner_->ReadTail(buffer, n);
  }

  void WriteAt(int64_t offset, const void* buffer, size_t n) override {
    if (const Fault* f = Take(FaultOp::kWrite)) {
      // The part is written before the throw, so with n 100 and partial 30 the inner file keeps 30
      // bytes of the failed write.
      size_t part = std::min(n, f->partial);
      if (part) inner_->WriteAt(offset, buffer, part);
      throw IoError(f->text);
    }
    inner_->WriteAt(offset, buffer, n);
  }

  void Truncate(int64_t size) override {
    if (const Fault* f = Take(FaultOp::kTruncate)) throw IoError(f->text);
    inner_->Truncate(size);
  }

  uint32_t Attributes() override { return inner_->Attributes(); }

  void Flush() override {
    if (const Fault* f = Take(FaultOp::kFlush)) throw IoError(f->text);
    inner_->Flush();
  }

  int64_t ModifiedTime() override {
    if (const Fault* f = Take(FaultOp::kGetTime)) throw IoError(f->text);
    return inner_->ModifiedTime();
  }

  void SetModifiedTime(int64_t time) override {
    if (const Fault* f = Take(FaultOp::kSetTime)) throw IoError(f->text);
    inner_->SetModifiedTime(time);
  }

  FileIdentity Identity() override { return inner_->Identity(); }
  void DeleteWhenClosed() override {
    // Shares kDelete, and so its skip count, with the file system's Delete.
    if (const Fault* f = Take(FaultOp::kDelete)) throw IoError(f->text);
    inner_->DeleteWhenClosed();
  }

 private:
  const Fault* Take(FaultOp op) { return faults_.Take(op, path_); }

  std::unique_ptr<File> inner_;
  FaultyFileSystem& faults_;
  std::string path_;
};

}  // namespace

// Tries the faults in the order injected and stops at the first that fires, so later ones do not
// count that call. Two one-time write faults with skip 0 and 1 fire at writes 1 and 3; write 2
// uses up the skip. The result points into faults_ and is read after the lock is released, so no
// Inject may run meanwhile: push_back can move the elements.
const Fault* FaultyFileSystem::Take(FaultOp op, const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Armed& armed : faults_) {
    if (armed.fault.op != op || (armed.fired && armed.fault.once)) continue;
    if (!armed.fault.path.empty() && armed.fault.path != path) continue;
    if (armed.to_skip > 0) {
      --armed.to_skip;
      continue;
    }
    armed.fired = true;
    return &armed.fault;
  }
  return nullptr;
}

bool FaultyFileSystem::AllFired() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // True as well when nothing was injected.
  return std::all_of(faults_.begin(), faults_.end(), [](const Armed& a) { return a.fired; });
}

std::unique_ptr<File> FaultyFileSystem::Open(const std::string& path, OpenMode mode) {
  FaultOp op = mode == OpenMode::kRead ? FaultOp::kOpenRead : FaultOp::kOpenWrite;
  // Asked before the inner call, so a failed open never reaches the inner file system.
  if (const Fault* f = Take(op, path)) throw IoError(f->text);
  return std::make_unique<FaultyFile>(inner_.Open(path, mode), *this, path);
}

std::unique_ptr<File> FaultyFileSystem::Create(const std::string& path) {
  if (const Fault* f = Take(FaultOp::kOpenWrite, path)) throw IoError(f->text);
  return std::make_unique<FaultyFile>(inner_.Create(path), *this, path);
}

std::unique_ptr<File> FaultyFileSystem::CreateNew(const std::string& path) {
  if (const Fault* f = Take(FaultOp::kCreateNew, path)) throw IoError(f->text);
  return std::make_unique<FaultyFile>(inner_.CreateNew(path), *this, path);
}

}  // namespace tarvolin
