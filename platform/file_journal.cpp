#include "platform/file_journal.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <random>

#include "platform/file_dates.h"
#include "platform/text_codec.h"

namespace tarvolin {

// Supplied by the build: the user's local application-data folder.
std::string DefaultAppDataFolder();

namespace {

constexpr char kMagic[8] = {'T', 'V', 'R', 'E', 'C', 'O', 'V', '1'};
constexpr char kDone[4] = {'D', 'O', 'N', 'E'};
constexpr size_t kHeaderSize = 80;
constexpr size_t kStateOffset = 8;
// Bytes move between the file and its record a piece at a time.
constexpr size_t kChunk = size_t{1} << 20;

std::mutex g_folder_mutex;
std::string g_folder;  // set by SetRecoveryFolder; empty: the default

void Put32(char* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<char>(v >> (8 * i));
}
void Put64(char* at, uint64_t v) {
  for (int i = 0; i < 8; ++i) at[i] = static_cast<char>(v >> (8 * i));
}
uint32_t Get32(const char* at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(at[i]);
  return v;
}
uint64_t Get64(const char* at) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(at[i]);
  return v;
}

// Reads n bytes at offset or fails: the bytes a change keeps or puts back
// are all there.
void ReadExactly(File& file, int64_t offset, char* buffer, size_t n) {
  size_t got = 0;
  while (got < n) {
    const size_t count = file.ReadAt(offset + static_cast<int64_t>(got), buffer + got, n - got);
    if (count == 0) throw IoError("Reached the end of the file.");
    got += std::min(count, n - got);
  }
}

// A name no other record has: eight hexadecimal digits from a number that
// starts where this process's clock and randomness put it.
std::string NextRecordName() {
  static std::mutex mutex;
  static uint32_t next = [] {
    std::random_device random;
    return random() ^
           static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }();
  std::lock_guard<std::mutex> lock(mutex);
  char name[16];
  std::snprintf(name, sizeof name, "%08X.rec", static_cast<unsigned>(next++));
  return name;
}

// Makes the folder and those above it that are missing.
void MakeFolders(const std::string& folder) {
  FileSystem& files = Files();
  if (folder.empty() || files.FolderExists(folder)) return;
  std::string parent = FolderPart(folder);
  // "C:\a\" is the folder "C:\a"; a drive's root keeps its "\".
  if (parent.size() > 1 && parent.back() == '\\' && parent[parent.size() - 2] != ':')
    parent.pop_back();
  if (!parent.empty() && parent != folder) MakeFolders(parent);
  const FileOpResult made = files.CreateFolder(folder);
  if (!made && !files.FolderExists(folder)) throw IoError(made.error);
}

// A new record file in the recovery folder, and its path.
std::unique_ptr<File> CreateRecord(std::string& record_path) {
  const std::string folder = RecoveryFolder();
  for (int attempt = 0;; ++attempt) {
    record_path = JoinPath(folder, NextRecordName());
    try {
      return Files().CreateNew(record_path);
    } catch (const FileExistsError&) {
      if (attempt >= 100) throw;
    } catch (const IoError&) {
      // The folder may not be there yet: made once, then tried again.
      if (attempt > 0 || Files().FolderExists(folder)) throw;
      MakeFolders(folder);
    }
  }
}

struct RecordHeader {
  std::string path;
  FileIdentity identity;
  uint32_t attributes = 0;
  int64_t old_size = 0, new_size = 0, modified = 0, offset = 0, count = 0;
};

std::string HeaderBytes(const RecordHeader& h) {
  const std::string path = TextToUtf8(h.path);
  std::string bytes(kHeaderSize, '\0');
  std::memcpy(bytes.data(), kMagic, sizeof kMagic);
  Put32(&bytes[12], static_cast<uint32_t>(path.size()));
  Put32(&bytes[16], h.attributes);
  Put64(&bytes[24], h.identity.volume);
  Put64(&bytes[32], h.identity.index);
  Put64(&bytes[40], static_cast<uint64_t>(h.old_size));
  Put64(&bytes[48], static_cast<uint64_t>(h.new_size));
  Put64(&bytes[56], static_cast<uint64_t>(h.modified));
  Put64(&bytes[64], static_cast<uint64_t>(h.offset));
  Put64(&bytes[72], static_cast<uint64_t>(h.count));
  return bytes + path;
}

// Writes the record: header, path, the kept bytes (known ones from memory,
// the rest copied from the file), the checksum, and flushes it. The mark
// that it is complete goes with the header when the record is written in
// one piece (what every small change needs) and is then made sure by the
// checksum: a record that did not reach the disk whole does not verify,
// and one that verifies holds the file's true old bytes, whatever moment a
// stop came at; a flush between the bytes and the mark would cost a third
// flush per write. A record written in pieces gets the mark after a flush.
void WriteRecord(File& record, File& file, const RecordHeader& h, const KeptBytes& kept) {
  std::string head = HeaderBytes(h);
  uint32_t crc = Crc32(std::string_view(head).substr(12));
  const size_t known = static_cast<size_t>(
      std::min<int64_t>(static_cast<int64_t>(kept.known.size()), kept.end - kept.offset));
  char sum[4];
  if (known == static_cast<size_t>(h.count)) {
    std::memcpy(&head[kStateOffset], kDone, sizeof kDone);
    head.append(kept.known.data(), known);
    Put32(sum, Crc32(kept.known.substr(0, known), crc));
    head.append(sum, 4);
    record.WriteAt(0, head.data(), head.size());
    record.Flush();
    return;
  }
  record.WriteAt(0, head.data(), head.size());
  int64_t at = static_cast<int64_t>(head.size());
  record.WriteAt(at, kept.known.data(), known);
  crc = Crc32(kept.known.substr(0, known), crc);
  at += static_cast<int64_t>(known);
  std::vector<char> buffer(kChunk);
  for (int64_t from = kept.offset + static_cast<int64_t>(known); from < kept.end;) {
    const size_t n = static_cast<size_t>(std::min<int64_t>(kept.end - from, kChunk));
    ReadExactly(file, from, buffer.data(), n);
    record.WriteAt(at, buffer.data(), n);
    crc = Crc32(std::string_view(buffer.data(), n), crc);
    from += static_cast<int64_t>(n);
    at += static_cast<int64_t>(n);
  }
  Put32(sum, crc);
  record.WriteAt(at, sum, 4);
  record.Flush();
  record.WriteAt(kStateOffset, kDone, sizeof kDone);
  record.Flush();
}

// Puts the kept bytes back from the record into the file, and the file's
// old size, time and attributes.
void PutBack(File& record, EditedFile& target, const RecordHeader& h) {
  File& file = target.file();
  std::vector<char> buffer(static_cast<size_t>(std::min<int64_t>(h.count, kChunk)));
  const int64_t base = kHeaderSize + static_cast<int64_t>(TextToUtf8(h.path).size());
  for (int64_t done = 0; done < h.count;) {
    const size_t n = static_cast<size_t>(std::min<int64_t>(h.count - done, kChunk));
    ReadExactly(record, base + done, buffer.data(), n);
    file.WriteAt(h.offset + done, buffer.data(), n);
    done += static_cast<int64_t>(n);
  }
  if (file.Size() != h.old_size) file.Truncate(h.old_size);
  file.Flush();
  file.SetModifiedTime(h.modified);
  target.RestoreAttributes();
}

// The record's header, when the record is whole and marked done.
std::optional<RecordHeader> ReadRecord(File& record) {
  const int64_t size = record.Size();
  if (size < static_cast<int64_t>(kHeaderSize) + 4) return std::nullopt;
  std::string head(kHeaderSize, '\0');
  ReadExactly(record, 0, head.data(), kHeaderSize);
  if (std::memcmp(head.data(), kMagic, sizeof kMagic) != 0 ||
      std::memcmp(head.data() + kStateOffset, kDone, sizeof kDone) != 0)
    return std::nullopt;
  RecordHeader h;
  const uint32_t path_size = Get32(&head[12]);
  h.attributes = Get32(&head[16]);
  h.identity = {Get64(&head[24]), Get64(&head[32])};
  h.old_size = static_cast<int64_t>(Get64(&head[40]));
  h.new_size = static_cast<int64_t>(Get64(&head[48]));
  h.modified = static_cast<int64_t>(Get64(&head[56]));
  h.offset = static_cast<int64_t>(Get64(&head[64]));
  h.count = static_cast<int64_t>(Get64(&head[72]));
  // A record file a batch reuses may be longer than its last record.
  const int64_t sum_at = static_cast<int64_t>(kHeaderSize) + path_size + h.count;
  if (h.count < 0 || h.offset < 0 || h.old_size < 0 || sum_at < 0 || sum_at + 4 > size)
    return std::nullopt;
  std::string path(path_size, '\0');
  ReadExactly(record, kHeaderSize, path.data(), path_size);
  uint32_t crc = Crc32(std::string_view(head).substr(12));
  crc = Crc32(path, crc);
  std::vector<char> buffer(kChunk);
  for (int64_t done = 0; done < h.count;) {
    const size_t n = static_cast<size_t>(std::min<int64_t>(h.count - done, kChunk));
    ReadExactly(record, kHeaderSize + path_size + done, buffer.data(), n);
    crc = Crc32(std::string_view(buffer.data(), n), crc);
    done += static_cast<int64_t>(n);
  }
  char sum[4];
  ReadExactly(record, sum_at, sum, 4);
  if (Get32(sum) != crc) return std::nullopt;
  h.path = TextFromUtf8(path);
  return h;
}

RecoveryOutcome Resolve(const std::string& record_path) {
  using Kind = RecoveryOutcome::Kind;
  std::unique_ptr<File> record;
  try {
    // A running write holds its record open for writing.
    record = Files().Open(record_path, OpenMode::kEdit);
  } catch (const SharingViolationError&) {
    return {Kind::kInUse, record_path, {}};
  } catch (const IoError& e) {
    return {Kind::kFailed, record_path, e.what()};
  }
  std::optional<RecordHeader> h;
  try {
    h = ReadRecord(*record);
  } catch (const IoError& e) {
    return {Kind::kFailed, record_path, e.what()};
  }
  // Deleting goes by name: the record was opened, not made, here.
  auto remove = [&](RecoveryOutcome outcome) {
    record.reset();
    const FileOpResult removed = Files().Delete(record_path);
    if (!removed && outcome.kind == Kind::kRestored) outcome.error = removed.error;
    return outcome;
  };
  if (!h) return remove({Kind::kIncomplete, record_path, {}});
  if (!Files().GetAttributes(h->path)) return {Kind::kFileGone, h->path, {}};
  try {
    EditedFile target(h->path);
    if (!(target.file().Identity() == h->identity)) return remove({Kind::kReplaced, h->path, {}});
    const int64_t size = target.file().Size();
    // A stopped write leaves a size between the old and the new one (a
    // growing one may have written part of the bytes at its new end).
    if (size < std::min(h->old_size, h->new_size) || size > std::max(h->old_size, h->new_size))
      return remove({Kind::kChanged, h->path, {}});
    PutBack(*record, target, *h);
    // A file made writable by the stopped write is read-only again.
    if (h->attributes & kReadOnlyAttribute) Files().SetAttributes(h->path, h->attributes);
    target.Close();
  } catch (const IoError& e) {
    return {Kind::kFailed, h->path, e.what()};
  }
  return remove({Kind::kRestored, h->path, {}});
}

// The record file the changes of a batch on this thread share.
struct SharedRecord {
  std::unique_ptr<File> file;
  std::string path;
  // A record left larger than this is cut when its change is done, so that
  // a batch does not hold the space of its largest change to its end.
  static constexpr int64_t kKeptSize = int64_t{1} << 20;
};
thread_local SharedRecord* t_shared_record = nullptr;

// Holds the record of a change while it runs: a file of its own, or the
// batch's shared one.
class Journal {
 public:
  Journal(EditedFile& target, const RecordHeader& header, const KeptBytes& kept)
      : target_(target), header_(header), shared_(t_shared_record) {
    if (shared_) {
      if (!shared_->file) shared_->file = CreateRecord(shared_->path);
      record_ = shared_->file.get();
      path_ = shared_->path;
    } else {
      own_ = CreateRecord(path_);
      record_ = own_.get();
    }
    try {
      WriteRecord(*record_, target.file(), header_, kept);
    } catch (const IoError& e) {
      Drop();
      throw IoError("The tag of " + target.path() +
                    " was not written: the copy of the bytes it changes could not be made in " +
                    RecoveryFolder() + ": " + e.what());
    }
  }

  // The change is on disk: the record goes (a file of its own is deleted,
  // the shared one loses its mark: a record without it is one the next
  // start removes untouched). Throws when it cannot.
  void Commit() {
    if (shared_) {
      ClearMark();
      return;
    }
    own_->DeleteWhenClosed();
    own_.reset();
  }

  // Puts the old bytes back; the record goes when that worked and stays
  // when not. Gives the error of putting back, or empty.
  std::string Rollback() {
    try {
      PutBack(*record_, target_, header_);
    } catch (const IoError& e) {
      Keep();
      return e.what();
    }
    Drop();
    return {};
  }

  const std::string& path() const { return path_; }

 private:
  void ClearMark() {
    static constexpr char kCleared[sizeof kDone] = {};
    record_->WriteAt(kStateOffset, kCleared, sizeof kCleared);
    if (header_.count <= SharedRecord::kKeptSize) return;
    try {
      record_->Truncate(0);
    } catch (const IoError&) {
      // Only space is lost until the batch ends.
    }
  }

  // Ends the record of a change that did not happen. A record that stays
  // behind holds the old bytes of a file that was not changed, which the
  // next start removes or puts back unchanged.
  void Drop() {
    if (shared_) {
      try {
        ClearMark();
      } catch (const IoError&) {
        Keep();
      }
      return;
    }
    try {
      own_->DeleteWhenClosed();
      own_.reset();
    } catch (const IoError&) {
      own_.reset();
      Files().Delete(path_);
    }
  }

  // Leaves the record on disk for the next start; the batch's next change
  // makes a new file.
  void Keep() {
    if (shared_) {
      shared_->file.reset();
      shared_->path.clear();
    } else {
      own_.reset();
    }
    record_ = nullptr;
  }

  EditedFile& target_;
  RecordHeader header_;
  SharedRecord* shared_;
  std::unique_ptr<File> own_;
  File* record_ = nullptr;
  std::string path_;
};

}  // namespace

uint32_t Crc32(std::string_view bytes, uint32_t crc) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (char b : bytes) crc = table[(crc ^ static_cast<uint8_t>(b)) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::string RecoveryFolder() {
  {
    std::lock_guard<std::mutex> lock(g_folder_mutex);
    if (!g_folder.empty()) return g_folder;
  }
  return JoinPath(JoinPath(DefaultAppDataFolder(), "Tarvolin"), "Recovery");
}

void SetRecoveryFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(g_folder_mutex);
  g_folder = folder;
}

BatchRecord::BatchRecord() : outermost_(t_shared_record == nullptr) {
  if (outermost_) t_shared_record = new SharedRecord;
}

BatchRecord::~BatchRecord() {
  if (!outermost_) return;
  std::unique_ptr<SharedRecord> shared(t_shared_record);
  t_shared_record = nullptr;
  if (!shared->file) return;
  try {
    shared->file->DeleteWhenClosed();
    shared->file.reset();
  } catch (const IoError&) {
    shared->file.reset();
    Files().Delete(shared->path);
  }
}

EditedFile::EditedFile(const std::string& path) : path_(path) {
  FileSystem& files = Files();
  try {
    file_ = files.Open(path, OpenMode::kEdit);
    return;
  } catch (const SharingViolationError&) {
    throw IoError("The tag of " + path +
                  " was not written: another program has the file open for writing (or keeps "
                  "others from writing to it). Close it there and try again.");
  } catch (const IoError&) {
    // A read-only file is made writable for the change; any other failure
    // stands.
    const std::optional<uint32_t> attributes = files.GetAttributes(path);
    if (!attributes || !(*attributes & kReadOnlyAttribute)) throw;
    attributes_ = *attributes;
  }
  files.SetAttributes(path, attributes_ & ~kReadOnlyAttribute);
  made_writable_ = true;
  try {
    file_ = files.Open(path, OpenMode::kEdit);
  } catch (const SharingViolationError&) {
    RestoreAttributes();
    throw IoError("The tag of " + path +
                  " was not written: another program has the file open for writing (or keeps "
                  "others from writing to it). Close it there and try again.");
  } catch (const IoError&) {
    RestoreAttributes();
    throw;
  }
}

EditedFile::~EditedFile() {
  try {
    RestoreAttributes();
  } catch (const IoError&) {
  }
}

// The attribute call reports nothing: the attributes are read back, so that
// a file is never left writable without a word.
void EditedFile::RestoreAttributes() {
  if (!made_writable_) return;
  Files().SetAttributes(path_, attributes_);
  const std::optional<uint32_t> now = Files().GetAttributes(path_);
  if (!now || !(*now & kReadOnlyAttribute))
    throw IoError("The file " + path_ + " could not be made read-only again.");
  made_writable_ = false;
}

int64_t EditedFile::ModifiedTimeBefore() {
  if (!modified_before_) modified_before_ = file_->ModifiedTime();
  return *modified_before_;
}

void EditedFile::Close() {
  RestoreAttributes();
  file_.reset();
}

void ChangeInPlace(EditedFile& target, int64_t old_size, const KeptBytes& kept, int64_t new_size,
                   const std::function<void()>& write) {
  File& file = target.file();
  RecordHeader header;
  header.path = target.path();
  header.identity = file.Identity();
  // Only a file made writable for the change needs its attributes back.
  header.attributes = target.attributes();
  header.old_size = old_size;
  header.new_size = new_size;
  header.modified = target.ModifiedTimeBefore();
  header.offset = kept.offset;
  header.count = kept.end - kept.offset;
  Journal journal(target, header, kept);
  try {
    write();
    file.Flush();
    if (KeepFileDates()) file.SetModifiedTime(header.modified);
    target.RestoreAttributes();
    // A record that cannot be deleted would put the old bytes back at the
    // next start: the change is undone now instead, and reported.
    journal.Commit();
  } catch (const IoError& e) {
    const std::string failed = journal.Rollback();
    if (failed.empty()) throw;
    throw IoError(std::string(e.what()) + "\rThe file " + target.path() +
                  " could not be put back as it was (" + failed + "); its old bytes are kept in " +
                  journal.path() + " and are put back when Tarvolin next starts.");
  }
}

void WriteInPlace(EditedFile& target, int64_t size, int64_t offset, std::string_view old_bytes,
                  std::string_view new_bytes) {
  File& file = target.file();
  const int64_t end = offset + static_cast<int64_t>(new_bytes.size());
  if (!WithinOneBlock(offset, end)) {
    ChangeInPlace(target, size, {offset, end, old_bytes}, size,
                  [&] { file.WriteAt(offset, new_bytes.data(), new_bytes.size()); });
    return;
  }
  // A failed write leaves the file as it was, its time included.
  const int64_t modified = target.ModifiedTimeBefore();
  try {
    file.WriteAt(offset, new_bytes.data(), new_bytes.size());
    if (KeepFileDates()) file.SetModifiedTime(modified);
    target.RestoreAttributes();
  } catch (const IoError&) {
    // Put back what the write may have changed, then report the failure.
    try {
      file.WriteAt(offset, old_bytes.data(), old_bytes.size());
      file.SetModifiedTime(modified);
    } catch (const IoError&) {
    }
    throw;
  }
}

std::vector<RecoveryOutcome> RecoverInterruptedWrites() {
  std::vector<std::string> records;
  const std::string folder = RecoveryFolder();
  Files().List(JoinPath(folder, "*.rec"), [&](const FolderEntry& entry) {
    if (!entry.is_folder) records.push_back(JoinPath(folder, entry.name));
  });
  std::sort(records.begin(), records.end());
  std::vector<RecoveryOutcome> outcomes;
  for (const std::string& record : records) outcomes.push_back(Resolve(record));
  return outcomes;
}

std::string RecoveryMessage(const std::vector<RecoveryOutcome>& outcomes) {
  using Kind = RecoveryOutcome::Kind;
  struct Group {
    Kind kind;
    const char* heading;
  };
  const Group groups[] = {
      {Kind::kRestored,
       "Tarvolin was stopped while it was writing the tags of these files; each has been put "
       "back as it was before that write:"},
      {Kind::kFileGone,
       "Tarvolin was stopped while it was writing the tags of these files, which are not there "
       "now; their old bytes are kept and put back at a later start when the files are there "
       "again:"},
      {Kind::kReplaced,
       "Tarvolin was stopped while it was writing the tags of these files, which have been "
       "replaced by other files since; their old bytes were dropped:"},
      {Kind::kChanged,
       "Tarvolin was stopped while it was writing the tags of these files, which have been "
       "changed since; they were left as they are:"},
      {Kind::kFailed,
       "Tarvolin was stopped while it was writing the tags of these files, and they could not "
       "be put back as they were; this is tried again at the next start:"},
  };
  std::string message;
  for (const Group& group : groups) {
    std::string lines;
    for (const RecoveryOutcome& o : outcomes) {
      if (o.kind != group.kind) continue;
      lines += "\r" + o.path;
      if (!o.error.empty()) lines += " (" + o.error + ")";
    }
    if (lines.empty()) continue;
    if (!message.empty()) message += "\r\r";
    message += group.heading + lines;
  }
  return message;
}

}  // namespace tarvolin
