// Changes made in place through one open handle, safe against a crash at any
// moment. Before a byte of the file is overwritten, the bytes the change
// overwrites are copied into a recovery record and flushed to disk; then the
// file is changed and flushed, and the record deleted (or, in a batch, its
// mark cleared, see BatchRecord). A failure on the way
// puts the old bytes back at once; a record found at the next start (the
// program was stopped during a change) puts them back then. The file itself
// is never replaced, so its links, permissions, owner, attributes, times,
// streams and extended attributes stay its own.
//
// A record lives in the recovery folder under a short name of its own
// ("1A2B3C4D.rec"), whatever the length of the file's path. Its layout,
// little-endian:
//   0  8  "TVRECOV1"
//   8  4  "DONE": written with the rest when the record goes in one write
//          (the checksum then tells a record that reached the disk whole),
//          after a flush of the rest when it is written in pieces; zeros
//          once the change is done, in a record file a batch reuses
//  12  4  P, the length of the path
//  16  4  the file's attributes before the change (when it was made
//          writable for it; 0 otherwise)
//  20  4  zeros
//  24  8  the file's volume serial number
//  32  8  the file's index on its volume
//  40  8  the file's size before the change
//  48  8  its size after the change
//  56  8  its modification time before the change
//  64  8  offset: where the kept bytes lie in the file
//  72  8  N, how many bytes are kept
//  80  P  the file's path, in UTF-8
//   .  N  the kept bytes
//   .  4  CRC-32 of bytes 12 up to here
// (a reused record file may go on with the bytes of a longer record before)
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace tarvolin {

// The folder of the recovery records: "Tarvolin\Recovery" in the user's
// local application-data folder, unless set. Made when first needed.
std::string RecoveryFolder();
// Sets the folder (tests and tools); empty gives the default back.
void SetRecoveryFolder(const std::string& folder);

// A file open for a change in place (OpenMode::kEdit: others may read it,
// none may write it until it closes). A read-only file is made writable for
// the change and read-only again afterwards; hidden and system stay as they
// are. Another program that has the file open for writing makes the opening
// fail with a message that says so and names the file.
class EditedFile {
 public:
  explicit EditedFile(const std::string& path);
  ~EditedFile();
  EditedFile(const EditedFile&) = delete;
  EditedFile& operator=(const EditedFile&) = delete;

  File& file() { return *file_; }
  const std::string& path() const { return path_; }
  // The attributes the file had before it was opened (0 when the opening
  // did not need them).
  uint32_t attributes() const { return attributes_; }
  // The file's modification time before this opening's first change (read
  // once: the changes of one opening, an ID3v2 tag and a trailer, put back
  // the same time); throws IoError.
  int64_t ModifiedTimeBefore();
  // Makes a file that was made writable read-only again; throws IoError.
  void RestoreAttributes();
  // Restores the attributes and closes the file; throws IoError.
  void Close();

 private:
  std::string path_;
  std::unique_ptr<File> file_;
  uint32_t attributes_ = 0;
  bool made_writable_ = false;
  std::optional<int64_t> modified_before_;
};

// The file's bytes [offset, end) before the change; the first known.size()
// of them are given, the rest are read from the file.
struct KeptBytes {
  int64_t offset = 0;
  int64_t end = 0;
  std::string_view known;
};

// Runs write, which changes the file through file.file() so that its size
// becomes new_size and only bytes within kept (and beyond the old end)
// change, journaled as the header says. The modification time is put back
// after write when KeepFileDates() is set. On a failure the old bytes, size
// and time are put back and the failure rethrown; when putting back fails
// too, the record stays for the next start and the error says so.
void ChangeInPlace(EditedFile& file, int64_t old_size, const KeptBytes& kept, int64_t new_size,
                   const std::function<void()>& write);

// While it lives, the changes made on this thread share one record file:
// each writes its record over the last one's and clears the record's mark
// when it is done, instead of making, closing and deleting a file of its
// own (a batch of small changes spends most of its journal time on those).
// The file goes when the batch ends. A record that must stay for the next
// start (putting back failed) is left on disk and the next change makes a
// new file. Batches do not nest: an inner one leaves the outer one's file
// in use.
class BatchRecord {
 public:
  BatchRecord();
  ~BatchRecord();
  BatchRecord(const BatchRecord&) = delete;
  BatchRecord& operator=(const BatchRecord&) = delete;

 private:
  bool outermost_ = false;
};

// The block a disk writes whole and a single write call within it cannot
// be stopped half-way in: a page of the system's file cache.
inline constexpr int64_t kWholeBlock = 4096;

// Whether the bytes [offset, end) lie within one aligned kWholeBlock.
inline bool WithinOneBlock(int64_t offset, int64_t end) {
  return end > offset && offset / kWholeBlock == (end - 1) / kWholeBlock;
}

// Writes new_bytes over old_bytes (as many) at offset in the file of size
// size. A change within one block is one call and needs no record: a
// stopped program leaves the old or the new bytes, never a mix. A larger
// one goes through ChangeInPlace. The modification time is put back when
// KeepFileDates() is set; on a failure the old bytes and time are put back
// and the failure rethrown.
void WriteInPlace(EditedFile& file, int64_t size, int64_t offset, std::string_view old_bytes,
                  std::string_view new_bytes);

// What the resolution of one recovery record came to.
struct RecoveryOutcome {
  enum class Kind {
    kRestored,    // the file has its old bytes back; the record is gone
    kIncomplete,  // stopped before the file was touched: the record is gone
    kInUse,       // a running write holds it: left alone
    kFileGone,    // no file at its path: the record is kept for a later start
    kReplaced,    // another file has the path now: the record is gone
    kChanged,     // the file was changed since: the record is gone
    kFailed,      // could not be put back: the record is kept
  };
  Kind kind;
  std::string path;  // the file the record is for (the record's own when unreadable)
  std::string error;
};

// Resolves every record in the recovery folder, as the program does when
// it starts.
std::vector<RecoveryOutcome> RecoverInterruptedWrites();

// The message that tells the user what the recovery did, or empty when there
// is nothing to tell.
std::string RecoveryMessage(const std::vector<RecoveryOutcome>& outcomes);

// CRC-32 (the zlib polynomial) of bytes, continued from crc.
uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);

}  // namespace tarvolin
