#include "tags/id3v2_writer.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_rewrite.h"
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

// Reads n bytes at offset, fewer only where the file ends: a read that
// brings fewer bytes without reaching the end is followed by another.
std::string ReadUpTo(File& file, int64_t offset, size_t n) {
  std::string bytes(n, '\0');
  size_t got = 0;
  while (got < n) {
    size_t count = file.ReadAt(offset + static_cast<int64_t>(got), bytes.data() + got, n - got);
    if (count == 0) break;
    got += std::min(count, n - got);
  }
  bytes.resize(got);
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
    if (bytes.size() == kFirstChunk && header->room <= file.Size())
      bytes += ReadUpTo(file, kFirstChunk, room - kFirstChunk);
    if (room > bytes.size()) throw UnwritableTagError(kBeyondTheFile);
  }
  bytes.resize(room);
  return FoundTag{*header, std::move(bytes)};
}

// Writes a new version of the file: tag, then what followed the old tag's
// room (the audio and any ID3v1 trailer).
void RewriteWithTag(const std::string& path, const std::string& tag, int64_t old_room) {
  RewriteFile(path, [&](File& original, File& replacement) {
    if (!tag.empty()) replacement.WriteAt(0, tag.data(), tag.size());
    const int64_t size = original.Size();
    std::vector<char> buffer(
        static_cast<size_t>(std::clamp<int64_t>(size - old_room, 0, kCopyChunk)));
    int64_t from = old_room, to = static_cast<int64_t>(tag.size());
    while (from < size) {
      const size_t want = static_cast<size_t>(std::min<int64_t>(size - from, kCopyChunk));
      const size_t count = std::min(original.ReadAt(from, buffer.data(), want), want);
      if (count == 0) throw IoError("Reached the end of the file.");
      replacement.WriteAt(to, buffer.data(), count);
      from += static_cast<int64_t>(count);
      to += static_cast<int64_t>(count);
    }
  });
}

}  // namespace

Id3v2WriteResult WriteId3v2Tag(const std::string& path, const Id3v2Edit& edit) {
  auto file = Files().Open(path, OpenMode::kReadWrite);
  const std::optional<FoundTag> found = ReadTag(*file);
  id3v2::Tag tag = found ? id3v2::ParseTag(found->header, found->bytes) : id3v2::Tag{};
  id3v2::ApplyEdit(tag, edit);
  const std::string frames = id3v2::FrameBytes(tag);

  if (found && kHeaderSize + frames.size() <= found->bytes.size()) {
    // In place: the new tag and zero padding over the old tag's room.
    const std::string bytes = id3v2::TagBytes(tag.version, frames, found->header.room);
    KeptModifiedTime kept(*file);
    try {
      file->WriteAt(0, bytes.data(), bytes.size());
      kept.Restore();
    } catch (...) {
      // Put back what a partial write may have changed, then report the
      // original failure.
      try {
        file->WriteAt(0, found->bytes.data(), found->bytes.size());
        kept.Restore();
      } catch (...) {
      }
      throw;
    }
    return Id3v2WriteResult::kInPlace;
  }

  const std::string bytes = id3v2::TagBytes(
      tag.version, frames, static_cast<int64_t>(kHeaderSize + frames.size() + kPadding));
  file.reset();  // the rewrite puts a new file in its place
  RewriteWithTag(path, bytes, found ? found->header.room : 0);
  return Id3v2WriteResult::kRewritten;
}

bool RemoveId3v2Tag(const std::string& path) {
  auto file = Files().Open(path, OpenMode::kRead);
  const std::string first = ReadUpTo(*file, 0, kHeaderSize);
  const std::optional<id3v2::TagHeader> header = id3v2::ParseTagHeader(first);
  if (!header) return false;
  if (header->room > file->Size()) throw UnwritableTagError(kBeyondTheFile);
  file.reset();
  RewriteWithTag(path, {}, header->room);
  return true;
}

}  // namespace tarvolin
