// The ID3v2 writer's journal, call by call: every file call of a growing,
// an in-place and a removing write fails in turn (the file is as it was,
// no record is left, the error is reported), and the write is stopped at
// every call as a kill would stop it (the file system as it is at that
// moment, then the start-up's recovery on it: the old or the new bytes,
// byte for byte, and no record left).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_journal.h"
#include "platform/forwarding_file_system.h"
#include "platform/memory_file_system.h"
#include "tags/id3v2_writer.h"
#include "tests/support/counting_file_system.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/scoped_keep_file_dates.h"

namespace tarvolin {
namespace {

using testing::Bytes;
using testing::Id3v2Tag;
using testing::Id3v2TextFrame;
using testing::ScopedKeepFileDates;

const char kSong[] = "C:\\Music\\song.mp3";
const char kInjected[] = "Injected failure.";

// Counts every call that reaches the file system or an open file; the call
// numbered fail_at fails (a write after moving half its bytes), and at the
// call numbered stop_at the file system is copied as a stopped process
// leaves it (a write there half done).
class EveryCall : public ForwardingFileSystem {
 public:
  EveryCall(MemoryFileSystem& memory, int fail_at, int stop_at)
      : ForwardingFileSystem(memory), memory_(memory), fail_at_(fail_at), stop_at_(stop_at) {}

  int calls = 0;
  std::unique_ptr<MemoryFileSystem> stopped;

  // True when this call is to fail; takes the snapshot when it is the one.
  bool Step(const std::function<void()>& half = nullptr) {
    const int n = calls++;
    if (n == stop_at_) {
      if (half) half();
      stopped = memory_.Snapshot();
    }
    if (n == fail_at_) {
      if (half) half();
      return true;
    }
    return false;
  }

  std::unique_ptr<File> Open(const std::string& path, OpenMode mode) override {
    if (Step()) throw IoError(kInjected);
    return std::make_unique<Counted>(inner_.Open(path, mode), *this);
  }
  std::unique_ptr<File> Create(const std::string& path) override {
    if (Step()) throw IoError(kInjected);
    return std::make_unique<Counted>(inner_.Create(path), *this);
  }
  std::unique_ptr<File> CreateNew(const std::string& path) override {
    if (Step()) throw IoError(kInjected);
    return std::make_unique<Counted>(inner_.CreateNew(path), *this);
  }
  bool FileExists(const std::string& path) override { return !Step() && inner_.FileExists(path); }
  bool FolderExists(const std::string& path) override {
    return !Step() && inner_.FolderExists(path);
  }
  std::optional<uint32_t> GetAttributes(const std::string& path) override {
    if (Step()) return std::nullopt;
    return inner_.GetAttributes(path);
  }
  void SetAttributes(const std::string& path, uint32_t attributes) override {
    if (!Step()) inner_.SetAttributes(path, attributes);
  }
  FileOpResult CreateFolder(const std::string& path) override {
    if (Step()) return {false, kInjected};
    return inner_.CreateFolder(path);
  }
  FileOpResult Delete(const std::string& path) override {
    if (Step()) return {false, kInjected};
    return inner_.Delete(path);
  }
  void List(const std::string& pattern,
            const std::function<void(const FolderEntry&)>& visit) override {
    if (!Step()) inner_.List(pattern, visit);
  }

 private:
  class Counted : public File {
   public:
    Counted(std::unique_ptr<File> inner, EveryCall& fs) : inner_(std::move(inner)), fs_(fs) {}
    int64_t Size() override {
      if (fs_.Step()) throw IoError(kInjected);
      return inner_->Size();
    }
    size_t ReadAt(int64_t offset, void* buffer, size_t n) override {
      if (fs_.Step()) throw IoError(kInjected);
      return inner_->ReadAt(offset, buffer, n);
    }
    int64_t ReadTail(void* buffer, size_t n) override {
      if (fs_.Step()) throw IoError(kInjected);
      return inner_->ReadTail(buffer, n);
    }
    void WriteAt(int64_t offset, const void* buffer, size_t n) override {
      // A stop may come half-way through a write, except within one block,
      // which the file cache takes whole or not at all.
      bool halved = WithinOneBlock(offset, offset + static_cast<int64_t>(n));
      if (fs_.Step([&] {
            if (!halved) inner_->WriteAt(offset, buffer, n / 2);
            halved = true;
          }))
        throw IoError(kInjected);
      inner_->WriteAt(offset, buffer, n);
    }
    void Truncate(int64_t size) override {
      if (fs_.Step()) throw IoError(kInjected);
      inner_->Truncate(size);
    }
    uint32_t Attributes() override {
      if (fs_.Step()) return 0;
      return inner_->Attributes();
    }
    void Flush() override {
      if (fs_.Step()) throw IoError(kInjected);
      inner_->Flush();
    }
    int64_t ModifiedTime() override {
      if (fs_.Step()) throw IoError(kInjected);
      return inner_->ModifiedTime();
    }
    void SetModifiedTime(int64_t time) override {
      if (fs_.Step()) throw IoError(kInjected);
      inner_->SetModifiedTime(time);
    }
    FileIdentity Identity() override {
      if (fs_.Step()) throw IoError(kInjected);
      return inner_->Identity();
    }
    void DeleteWhenClosed() override {
      if (fs_.Step()) throw IoError(kInjected);
      inner_->DeleteWhenClosed();
    }

   private:
    std::unique_ptr<File> inner_;
    EveryCall& fs_;
  };

  MemoryFileSystem& memory_;
  int fail_at_, stop_at_;
};

// Audio longer than a piece of the writer's copy, so that a growing write
// moves it in several pieces.
std::string Audio() {
  std::string audio;
  for (int i = 0; i < (3 << 19) + 77; ++i) audio.push_back(static_cast<char>(i * 31 + i / 999));
  return audio + testing::MakeTrailer({.title = "v1"});
}

struct Case {
  const char* name;
  std::string before;
  std::function<void()> write;
  MemoryFileSystem::Attributes attributes;
};

std::vector<Case> Cases() {
  const std::string audio = Audio();
  Id3v2Edit in_place, growing;
  in_place.title = "Brand new";
  growing.title = std::string(700, 'g');
  const MemoryFileSystem::Attributes plain{};
  const MemoryFileSystem::Attributes read_only{true, false, false, true};
  auto write = [](Id3v2Edit edit) { return [edit] { WriteId3v2Tag(kSong, edit); }; };
  return {
      {"in place", Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Old title"), 400) + audio,
       write(in_place), plain},
      {"in place, small file", Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Old title"), 400) + "tiny",
       write(in_place), plain},
      {"growing", Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Old title"), 10) + audio, write(growing),
       plain},
      {"growing, small file", Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Old"), 10) + "tiny audio",
       write(growing), plain},
      {"growing, no tag", "audio only", write(growing), plain},
      {"removing two tags",
       Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "One"), 20) +
           Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Two"), 30) + audio,
       [] { RemoveId3v2Tag(kSong); }, plain},
      {"growing, read-only", Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Old"), 10) + "tiny audio",
       write(growing), read_only},
  };
}

std::vector<std::string> Names(FileSystem& fs, const std::string& folder) {
  std::vector<std::string> names;
  fs.List(folder + "\\*", [&](const FolderEntry& e) { names.push_back(e.name); });
  return names;
}

// What the write gives without a fault, and how many calls it makes.
std::string Written(const Case& c, int* calls) {
  MemoryFileSystem memory;
  memory.AddFile(kSong, c.before, c.attributes);
  EveryCall counting(memory, -1, -1);
  {
    ScopedFileSystem scope(counting);
    c.write();
  }
  *calls = counting.calls;
  return memory.Bytes(kSong);
}

TEST(Id3v2WriteJournal, EveryFailingCallLeavesTheOldFileAndNoRecord) {
  for (const bool keep : {false, true}) {
    ScopedKeepFileDates dates(keep);
    for (const Case& c : Cases()) {
      int calls = 0;
      const std::string after = Written(c, &calls);
      ASSERT_NE(after, c.before) << c.name;
      int failed = 0;
      for (int n = 0; n < calls; ++n) {
        SCOPED_TRACE(::testing::Message() << c.name << ", call " << n << (keep ? ", dates" : ""));
        MemoryFileSystem memory;
        memory.AddFile(kSong, c.before, c.attributes);
        const int64_t time = memory.ModifiedTimeOf(kSong);
        EveryCall faulty(memory, n, -1);
        bool threw = false;
        try {
          ScopedFileSystem scope(faulty);
          c.write();
        } catch (const IoError& e) {
          threw = true;
          // A read-only file that could not be made writable fails as opening
          // it did.
          const std::string text = e.what();
          EXPECT_TRUE(text.find(kInjected) != std::string::npos ||
                      (c.attributes.read_only &&
                       (text == "Access is denied." ||
                        text.find("could not be made read-only again") != std::string::npos)))
              << text;
        }
        EXPECT_EQ(memory.OpenCount(), 0);
        EXPECT_EQ(Names(memory, "C:\\Music"), std::vector<std::string>{"song.mp3"});
        EXPECT_EQ(Names(memory, RecoveryFolder()), std::vector<std::string>{});
        EXPECT_EQ(AttributeBits(memory.AttributesOf(kSong)), AttributeBits(c.attributes));
        if (threw) {
          ++failed;
          EXPECT_TRUE(memory.Bytes(kSong) == c.before) << "a failed write changed the file";
          EXPECT_EQ(memory.ModifiedTimeOf(kSong), time);
        } else {
          // Only a call whose failure changes nothing the write needs (a
          // search for the recovery folder that finds it anyway) passes.
          EXPECT_TRUE(memory.Bytes(kSong) == after);
        }
      }
      // Nearly every call, failing, stops the write.
      EXPECT_GT(failed, calls / 2) << c.name;
    }
  }
}

TEST(Id3v2WriteJournal, AStopAtAnyCallLeavesTheOldOrTheNewFileAfterRecovery) {
  for (const Case& c : Cases()) {
    int calls = 0;
    const std::string after = Written(c, &calls);
    int old_seen = 0, new_seen = 0;
    // The last stop comes after every call: the write done.
    for (int n = 0; n <= calls; ++n) {
      SCOPED_TRACE(::testing::Message() << c.name << ", stopped at call " << n);
      MemoryFileSystem memory;
      memory.AddFile(kSong, c.before, c.attributes);
      EveryCall stopping(memory, -1, n);
      {
        ScopedFileSystem scope(stopping);
        c.write();
      }
      if (n == calls) stopping.stopped = memory.Snapshot();
      ASSERT_TRUE(stopping.stopped);
      MemoryFileSystem& left = *stopping.stopped;
      std::vector<RecoveryOutcome> outcomes;
      {
        ScopedFileSystem scope(left);
        outcomes = RecoverInterruptedWrites();
      }
      const std::string& bytes = left.Bytes(kSong);
      const bool is_old = bytes == c.before, is_new = bytes == after;
      EXPECT_TRUE(is_old || is_new) << "mixed: " << bytes.size() << " bytes";
      old_seen += is_old;
      new_seen += is_new;
      EXPECT_EQ(Names(left, RecoveryFolder()), std::vector<std::string>{});
      EXPECT_EQ(Names(left, "C:\\Music"), std::vector<std::string>{"song.mp3"});
      for (const RecoveryOutcome& o : outcomes) {
        EXPECT_TRUE(o.kind == RecoveryOutcome::Kind::kRestored ||
                    o.kind == RecoveryOutcome::Kind::kIncomplete)
            << o.path << " " << static_cast<int>(o.kind) << " " << o.error;
        if (o.kind == RecoveryOutcome::Kind::kRestored) {
          EXPECT_EQ(o.path, kSong);
          EXPECT_TRUE(is_old);
          EXPECT_NE(RecoveryMessage(outcomes).find(kSong), std::string::npos);
        }
      }
    }
    EXPECT_GT(old_seen, 0) << c.name;
    EXPECT_GT(new_seen, 0) << c.name;
  }
}

// A batch writes each change's record over the last one's in one record
// file, made once and deleted at the end. Its files are a middle-sized one,
// a small one (whose record is shorter than the file left by the one
// before) and one whose record outgrows the size a shared record keeps. A
// stop at any call, or a failure of any call, leaves each file old or new
// after the recovery, and no record.
TEST(Id3v2WriteJournal, ABatchSharesOneRecordFile) {
  std::string middle_audio(200000, 'm');
  struct File {
    std::string path, before;
  };
  const std::vector<File> files = {
      {"C:\\Music\\a.mp3", Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Old"), 10) + middle_audio},
      {"C:\\Music\\b.mp3", Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Old"), 10) + "tiny audio"},
      {"C:\\Music\\c.mp3", Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Old"), 10) + Audio()},
  };
  Id3v2Edit edit;
  edit.title = std::string(300, 'x');
  auto batch = [&] {
    BatchRecord record;
    for (const File& f : files) WriteId3v2Tag(f.path, edit);
  };
  auto fill = [&](MemoryFileSystem& memory) {
    memory.AddFolder(RecoveryFolder());
    for (const File& f : files) memory.AddFile(f.path, f.before);
  };
  std::vector<std::string> after;
  int calls = 0;
  {
    MemoryFileSystem memory;
    fill(memory);
    CountingFileSystem counting(memory);
    EveryCall every(memory, -1, -1);
    {
      ScopedFileSystem scope(counting);
      batch();
    }
    // Three files and one record.
    EXPECT_EQ(counting.opens, 4);
    EXPECT_EQ(Names(memory, RecoveryFolder()), std::vector<std::string>{});
    for (const File& f : files) after.push_back(memory.Bytes(f.path));
    ScopedFileSystem scope(every);
    fill(memory);
    batch();
    calls = every.calls;
  }
  auto each_old_or_new = [&](MemoryFileSystem& left) {
    for (size_t i = 0; i < files.size(); ++i) {
      const std::string& bytes = left.Bytes(files[i].path);
      EXPECT_TRUE(bytes == files[i].before || bytes == after[i]) << files[i].path << " mixed";
    }
    EXPECT_EQ(Names(left, RecoveryFolder()), std::vector<std::string>{});
  };
  for (int n = 0; n < calls; ++n) {
    SCOPED_TRACE(::testing::Message() << "stopped at call " << n);
    MemoryFileSystem memory;
    fill(memory);
    EveryCall stopping(memory, -1, n);
    {
      ScopedFileSystem scope(stopping);
      batch();
    }
    ASSERT_TRUE(stopping.stopped);
    {
      ScopedFileSystem scope(*stopping.stopped);
      RecoverInterruptedWrites();
    }
    each_old_or_new(*stopping.stopped);
  }
  for (int n = 0; n < calls; ++n) {
    SCOPED_TRACE(::testing::Message() << "failed at call " << n);
    MemoryFileSystem memory;
    fill(memory);
    EveryCall failing(memory, n, -1);
    try {
      ScopedFileSystem scope(failing);
      batch();
    } catch (const IoError&) {
    }
    EXPECT_EQ(memory.OpenCount(), 0);
    each_old_or_new(memory);
  }
}

// Records whose file is gone stay for a later start; those whose path now
// leads to another file, or that were never finished, go; each is told.
TEST(Id3v2WriteJournal, RecordsOfGoneReplacedAndUnfinishedWrites) {
  const std::string before = Id3v2Tag(3, Id3v2TextFrame(3, "TIT2", "Old"), 10) + "tiny audio";
  Id3v2Edit edit;
  edit.title = std::string(300, 'x');
  // A record as a stop late in the write leaves it, complete.
  auto stopped_write = [&](const std::string& path) {
    int calls = 0;
    {
      MemoryFileSystem memory;
      memory.AddFile(path, before);
      EveryCall counting(memory, -1, -1);
      ScopedFileSystem scope(counting);
      WriteId3v2Tag(path, edit);
      calls = counting.calls;
    }
    for (int n = calls - 1; n >= 0; --n) {
      MemoryFileSystem memory;
      memory.AddFile(path, before);
      EveryCall stopping(memory, -1, n);
      {
        ScopedFileSystem scope(stopping);
        WriteId3v2Tag(path, edit);
      }
      if (!Names(*stopping.stopped, RecoveryFolder()).empty()) return std::move(stopping.stopped);
    }
    ADD_FAILURE() << "no record at any stop";
    return std::make_unique<MemoryFileSystem>();
  };
  {
    auto left = stopped_write(kSong);
    left->Remove(kSong);
    ScopedFileSystem scope(*left);
    const auto outcomes = RecoverInterruptedWrites();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].kind, RecoveryOutcome::Kind::kFileGone);
    EXPECT_EQ(Names(*left, RecoveryFolder()).size(), 1u);
    EXPECT_NE(RecoveryMessage(outcomes).find("which are not there now"), std::string::npos);
  }
  {
    auto left = stopped_write(kSong);
    left->AddFile(kSong, "another file");
    ScopedFileSystem scope(*left);
    const auto outcomes = RecoverInterruptedWrites();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].kind, RecoveryOutcome::Kind::kReplaced);
    EXPECT_EQ(left->Bytes(kSong), "another file");
    EXPECT_EQ(Names(*left, RecoveryFolder()), std::vector<std::string>{});
  }
  {
    MemoryFileSystem memory;
    memory.AddFile(kSong, before);
    memory.AddFile(RecoveryFolder() + "\\0000ABCD.rec", "TVRECOV1\0\0\0\0 cut short");
    ScopedFileSystem scope(memory);
    const auto outcomes = RecoverInterruptedWrites();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].kind, RecoveryOutcome::Kind::kIncomplete);
    EXPECT_EQ(RecoveryMessage(outcomes), "");
    EXPECT_EQ(Names(memory, RecoveryFolder()), std::vector<std::string>{});
    EXPECT_EQ(memory.Bytes(kSong), before);
  }
}

// A record that a running write holds open is left alone.
TEST(Id3v2WriteJournal, ARecordInUseIsLeftAlone) {
  MemoryFileSystem memory;
  ScopedFileSystem scope(memory);
  memory.AddFolder(RecoveryFolder());
  auto held = memory.CreateNew(RecoveryFolder() + "\\00000001.rec");
  const auto outcomes = RecoverInterruptedWrites();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].kind, RecoveryOutcome::Kind::kInUse);
  EXPECT_EQ(RecoveryMessage(outcomes), "");
}

TEST(Crc32, KnownValues) {
  EXPECT_EQ(Crc32(""), 0u);
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc32("56789", Crc32("1234")), 0xCBF43926u);
}

}  // namespace
}  // namespace tarvolin
