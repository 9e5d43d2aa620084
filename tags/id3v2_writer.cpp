#include "tags/id3v2_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_dates.h"
#include "tags/id3v2.h"
#include "tags/id3v2_frames.h"

namespace tarvolin {

namespace {

using id3v2::kHeaderSize;

// One read at the start brings the header and, for most tags, the whole
// tag; a larger tag takes one more read for the rest.
constexpr size_t kFirstChunk = 4096;
// Room left after a tag that had to grow, so that the next edits fit in place.
constexpr size_t kPadding = 1024;
// The part of the file after the tag is copied a piece at a time.
constexpr size_t kCopyChunk = size_t{1} << 20;

// How many of the first n bytes of a and b are equal, and how many of
// their last n: compared eight bytes at a time, since a tag holding a
// picture has tens of thousands of equal bytes before or after a change.
size_t EqualBytesAtStart(const char* a, const char* b, size_t n) {
  size_t i = 0;
  for (uint64_t x, y; i + 8 <= n; i += 8) {
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) break;
  }
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

size_t EqualBytesAtEnd(const char* a, const char* b, size_t n) {
  size_t i = 0;
  for (uint64_t x, y; i + 8 <= n; i += 8) {
    std::memcpy(&x, a + n - i - 8, 8);
    std::memcpy(&y, b + n - i - 8, 8);
    if (x != y) break;
  }
  while (i < n && a[n - 1 - i] == b[n - 1 - i]) ++i;
  return i;
}

// Reads n bytes at offset into into, fewer only where the file ends (a read
// that brings fewer bytes without reaching the end is followed by
// another); gives how many.
size_t ReadInto(File& file, int64_t offset, char* into, size_t n) {
  size_t got = 0;
  while (got < n) {
    size_t count = file.ReadAt(offset + static_cast<int64_t>(got), into + got, n - got);
    if (count == 0) break;
    got += std::min(count, n - got);
  }
  return got;
}

// The same, as a string of the bytes read.
std::string ReadUpTo(File& file, int64_t offset, size_t n) {
  std::string bytes(n, '\0');
  bytes.resize(ReadInto(file, offset, bytes.data(), n));
  return bytes;
}

// The tag at the start of the file, all its bytes; nothing when the file
// has none.
struct FoundTag {
  id3v2::TagHeader header;
  std::string bytes;
};

const char kBeyondTheFile[] =
    "The ID3v2 tag is damaged (it goes beyond the end of the file); it is left as it is.";

std::optional<FoundTag> ReadTag(File& file) {
  std::string bytes = ReadUpTo(file, 0, kFirstChunk);
  std::optional<id3v2::TagHeader> header = id3v2::ParseTagHeader(bytes);
  if (!header) return std::nullopt;
  const auto room = static_cast<size_t>(header->room);
  if (room > bytes.size()) {
    // The file's size first, so that a size beyond the file costs no buffer.
    if (bytes.size() == kFirstChunk && header->room <= file.Size()) {
      // The rest read straight into the one buffer of the tag's size.
      bytes.resize(room);
      bytes.resize(kFirstChunk +
                   ReadInto(file, kFirstChunk, bytes.data() + kFirstChunk, room - kFirstChunk));
    }
    if (room > bytes.size()) throw UnwritableTagError(kBeyondTheFile);
  }
  bytes.resize(room);
  return FoundTag{*header, std::move(bytes)};
}

// Gives the file's first old_head.size() bytes the new head in place,
// journaled; the bytes after the old head follow the new one. A head of the
// same size changes only the bytes that differ; a larger one moves the rest
// toward the end first (from the end backwards, so that nothing is read
// after it is overwritten), a smaller one toward the start, then cuts.
void ReplaceHead(EditedFile& edited, int64_t size, std::string_view old_head,
                 std::string_view new_head) {
  File& file = edited.file();
  const int64_t old_room = static_cast<int64_t>(old_head.size());
  const int64_t new_room = static_cast<int64_t>(new_head.size());
  const size_t common = std::min(old_head.size(), new_head.size());
  const size_t first = EqualBytesAtStart(old_head.data(), new_head.data(), common);
  if (old_room == new_room) {
    if (first == common) return;  // nothing changes
    const size_t last =
        common - EqualBytesAtEnd(old_head.data() + first, new_head.data() + first, common - first);
    // Only the bytes that differ; a change within one block (a title or a
    // year in a small tag) is one write that needs no record.
    WriteInPlace(edited, size, static_cast<int64_t>(first), old_head.substr(first, last - first),
                 new_head.substr(first, last - first));
    return;
  }
  const int64_t shift = new_room - old_room;
  const int64_t tail = size - old_room;
  // A tail that fits one piece is read once, for the record and the move;
  // a larger one is copied into the record from the file.
  std::string small;
  std::string moved;
  std::string_view known = old_head.substr(first);
  if (tail <= static_cast<int64_t>(kCopyChunk)) {
    moved = ReadUpTo(file, old_room, static_cast<size_t>(tail));
    if (static_cast<int64_t>(moved.size()) != tail) throw IoError("Reached the end of the file.");
    small = std::string(known) + moved;
    known = small;
  }
  const int64_t at = static_cast<int64_t>(first);
  ChangeInPlace(edited, size, {at, size, known}, size + shift, [&] {
    if (tail > 0 && tail <= static_cast<int64_t>(kCopyChunk)) {
      file.WriteAt(new_room, moved.data(), moved.size());
    } else if (tail > 0) {
      auto move = [&](int64_t from, size_t n) {
        const std::string piece = ReadUpTo(file, from, n);
        if (piece.size() != n) throw IoError("Reached the end of the file.");
        file.WriteAt(from + shift, piece.data(), n);
      };
      if (shift > 0) {
        for (int64_t end = size; end > old_room;) {
          const size_t n = static_cast<size_t>(std::min<int64_t>(end - old_room, kCopyChunk));
          move(end - static_cast<int64_t>(n), n);
          end -= static_cast<int64_t>(n);
        }
      } else {
        for (int64_t from = old_room; from < size;) {
          const size_t n = static_cast<size_t>(std::min<int64_t>(size - from, kCopyChunk));
          move(from, n);
          from += static_cast<int64_t>(n);
        }
      }
    }
    if (new_room > at) file.WriteAt(at, new_head.data() + first, new_head.size() - first);
    if (shift < 0) file.Truncate(size + shift);
  });
}

// Reads through to a file and keeps the first read error, which the reader
// (it never throws) would take for the end of the file.
class ErrorKeepingReads : public File {
 public:
  explicit ErrorKeepingReads(File& file) : file_(file) {}
  int64_t Size() override {
    return Kept([&] { return file_.Size(); });
  }
  size_t ReadAt(int64_t offset, void* buffer, size_t n) override {
    return Kept([&] { return file_.ReadAt(offset, buffer, n); });
  }
  int64_t ReadTail(void* buffer, size_t n) override {
    return Kept([&] { return file_.ReadTail(buffer, n); });
  }
  void WriteAt(int64_t, const void*, size_t) override { throw IoError("Not for writing."); }
  void Truncate(int64_t) override { throw IoError("Not for writing."); }
  uint32_t Attributes() override { return file_.Attributes(); }
  // Throws the first read error kept, if any.
  void Rethrow() const {
    if (error_) throw *error_;
  }

 private:
  template <typename Read>
  auto Kept(const Read& read) -> decltype(read()) {
    try {
      return read();
    } catch (const ShortFileError&) {
      throw;  // a file too short for a tail is no failure
    } catch (const IoError& e) {
      if (!error_) error_ = e;
      throw;
    }
  }
  File& file_;
  std::optional<IoError> error_;
};

// A tag appended at the end of a file that has none at its start, as the
// reader finds it: where it begins and its size, or nothing. A read error
// passes on: a tag that could not be looked for is not taken to be absent.
std::optional<std::pair<int64_t, int64_t>> AppendedTag(File& file) {
  ErrorKeepingReads reads(file);
  TID3v2 probe;
  probe.ReadId3v2Tag(reads);
  reads.Rethrow();
  if (!probe.Present || probe.TagOffset <= 0 || probe.TagSize <= 0) return std::nullopt;
  return std::pair<int64_t, int64_t>{probe.TagOffset, probe.TagSize};
}

const char kAppendedTag[] =
    "The ID3v2 tag of this file stands at its end, where this program does not write tags; it is "
    "left as it is.";

}  // namespace

Id3v2WriteResult WriteId3v2Tag(EditedFile& edited, const Id3v2Edit& edit) {
  File& file = edited.file();
  const std::optional<FoundTag> found = ReadTag(file);
  // A new tag at the start would hide the appended one's other fields from
  // every reader, which prefer the tag at the start.
  if (!found && AppendedTag(file)) throw UnwritableTagError(kAppendedTag);
  id3v2::Tag tag = found ? id3v2::ParseTag(found->header, found->bytes) : id3v2::Tag{};
  id3v2::ApplyEdit(tag, edit);
  const size_t frames = id3v2::FramesSize(tag);
  const int64_t size = file.Size();

  if (found && kHeaderSize + frames <= found->bytes.size()) {
    // In place: the new tag and zero padding over the old tag's room.
    const std::string bytes = id3v2::TagBytes(tag, found->header.room);
    ReplaceHead(edited, size, found->bytes, bytes);
    return Id3v2WriteResult::kInPlace;
  }
  const std::string bytes =
      id3v2::TagBytes(tag, static_cast<int64_t>(kHeaderSize + frames + kPadding));
  ReplaceHead(edited, size, found ? std::string_view(found->bytes) : std::string_view(), bytes);
  return Id3v2WriteResult::kGrown;
}

Id3v2WriteResult WriteId3v2Tag(const std::string& path, const Id3v2Edit& edit) {
  EditedFile file(path);
  const Id3v2WriteResult result = WriteId3v2Tag(file, edit);
  file.Close();
  return result;
}

bool RemoveId3v2Tag(EditedFile& edited) {
  File& file = edited.file();
  const int64_t size = file.Size();
  // Every tag in a row at the start: a tagger that prepended a new tag
  // without removing the old one leaves two.
  int64_t room = 0;
  std::string head;
  for (;;) {
    const std::string first = ReadUpTo(file, room, kHeaderSize);
    const std::optional<id3v2::TagHeader> header = id3v2::ParseTagHeader(first);
    if (!header) break;
    if (header->room > size - room) throw UnwritableTagError(kBeyondTheFile);
    head += ReadUpTo(file, room, static_cast<size_t>(header->room));
    room += header->room;
  }
  if (room == 0) {
    // A tag appended at the end goes, and the ID3v1 trailer after it, if
    // any, moves up in its place.
    const std::optional<std::pair<int64_t, int64_t>> appended = AppendedTag(file);
    if (!appended) return false;
    const int64_t at = appended->first, length = appended->second;
    const std::string rest = ReadUpTo(file, at, static_cast<size_t>(size - at));
    if (static_cast<int64_t>(rest.size()) != size - at)
      throw IoError("Reached the end of the file.");
    const std::string after = rest.substr(static_cast<size_t>(length));
    ChangeInPlace(edited, size, {at, size, rest}, size - length, [&] {
      if (!after.empty()) file.WriteAt(at, after.data(), after.size());
      file.Truncate(size - length);
    });
    return true;
  }
  ReplaceHead(edited, size, head, {});
  return true;
}

bool RemoveId3v2Tag(const std::string& path) {
  EditedFile file(path);
  const bool had = RemoveId3v2Tag(file);
  file.Close();
  return had;
}

}  // namespace tarvolin
