/*
 * Wraps each opened file and times the calls made on it and on the file system, adding the seconds
 * to one shared CallTimes. Open hands out a TimingFile holding the real file and a reference to
 * the sums, so later reads, writes and the close land in the same totals. Threads add under one
 * mutex, and Times copies the totals under it too.
 */
#include <mutex>

#include "tools/bench/bench.h"
#include "tools/bench/timing_file_system.h"

namespace tarvolin::bench {

namespace {

// Adds the time the call takes to sum, also when it throws; the sums are
// shared by the threads that call (a load's workers).
std::mutex sums_mutex;

template <typename Call>
auto Timed(double& sum, Call call) {
  struct Stop {
    double& sum;
    double start;
    // Runs after the call's result is made, or while an exception leaves. The clock is read before
    // locking, so waiting for the mutex is not counted. The calls themselves run unlocked and may
    // overlap: two threads reading for 2 s side by side add 4 s.
    ~Stop() {
      const double took = Now() - start;
      std::lock_guard<std::mutex> lock(sums_mutex);
      sum += took;
    }
  } stop{sum, Now()};
  return call();
}

// Refers to the file system's sums, so it must be destroyed before that file system.
class TimingFile : public File {
 public:
  TimingFile(std::unique_ptr<File> inner, CallTimes& times)
      : inner_(std::move(inner)), times_(times) {}
  ~TimingFile() override {
    Timed(times_.close, [&] {
      // Closes here, inside the timed call; left to the member's own destruction, it would go
      // uncounted.
      inner_.reset();
      return 0;
    });
  }

  int64_t Size() override {
    return Timed(times_.size, [&] { return inner_->Size(); });
  }
  size_t ReadAt(int64_t offset, void* buffer, size_t n) override {
    return Timed(times_.read, [&] { return inner_->ReadAt(offset, buffer, n); });
  }
  // Positioning at the end and reading the trailer count as a read.
  int64_t ReadTail(void* buffer, size_t n) override {
    return Timed(times_.read, [&] { return inner_->ReadTail(buffer, n); });
  }
  void WriteAt(int64_t offset, const void* buffer, size_t n) override {
    Timed(times_.write, [&] {
      inner_->WriteAt(offset, buffer, n);
      return 0;
    });
  }
  void Truncate(int64_t size) override {
    Timed(times_.truncate, [&] {
      inner_->Truncate(size);
      return 0;
    });
  }
  uint32_t Attributes() override {
    return Timed(times_.handle_info, [&] { return inner_->Attributes(); });
  }
  // Passed on untimed: no timed pass flushes or keeps a file's date.
  void Flush() override { inner_->Flush(); }
  int64_t ModifiedTime() override { return inner_->ModifiedTime(); }
  void SetModifiedTime(int64_t time) override { inner_->SetModifiedTime(time); }
  FileIdentity Identity() override { return inner_->Identity(); }
  void DeleteWhenClosed() override { inner_->DeleteWhenClosed(); }

 private:
  std::unique_ptr<File> inner_;
  CallTimes& times_;
};

}  // namespace

std::unique_ptr<File> TimingFileSystem::Open(const std::string& path, OpenMode mode) {
  std::unique_ptr<File> file = Timed(times_.open, [&] { return inner_.Open(path, mode); });
  return std::make_unique<TimingFile>(std::move(file), times_);
}

bool TimingFileSystem::FileExists(const std::string& path) {
  return Timed(times_.exists, [&] { return inner_.FileExists(path); });
}

void TimingFileSystem::SetAttributes(const std::string& path, uint32_t attributes) {
  Timed(times_.set_attributes, [&] {
    inner_.SetAttributes(path, attributes);
    return 0;
  });
}

void TimingFileSystem::List(const std::string& pattern,
                            const std::function<void(const FolderEntry&)>& visit) {
  Timed(times_.list, [&] {
    // The time spent in visit counts as listing too.
    inner_.List(pattern, visit);
    return 0;
  });
}

CallTimes TimingFileSystem::Times() const {
  // Calls still running are not in the copy yet.
  std::lock_guard<std::mutex> lock(sums_mutex);
  return times_;
}

}  // namespace tarvolin::bench
