// Fuzzes the ID3v1 trailer: the parse, the read over an in-memory file, and
// a write followed by a read, which must give back what was written.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/memory_file_system.h"
#include "tags/id3v1.h"

using namespace tarvolin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= kTrailerSize) {
    Id3v1Record r = ParseId3v1Trailer(data + size - kTrailerSize);
    if (r.Present != (std::memcmp(data + size - kTrailerSize, "TAG", 3) == 0)) std::abort();
    if (r.Genre >= 148 && r.Genre != 255) std::abort();
    if (r.Present && (r.Title.size() != 30 || r.Comment.size() != 30 || r.Year.size() > 4))
      std::abort();
  }

  MemoryFileSystem fs;
  ScopedFileSystem scope(fs);
  const std::string path = "C:\\f.mp3";
  const std::string original(reinterpret_cast<const char*>(data), size);
  fs.AddFile(path, original);
  Id3v1Record record;
  // Over the memory file system no read fails: a file shorter than a
  // trailer has none, and gets one appended below.
  record = ReadId3v1Tag(path);
  if (size < kTrailerSize && (record.Present || record.Genre != kNoGenre)) std::abort();

  // Write a trailer built from the first bytes and read it back.
  const std::string title = original.substr(0, 30);
  bool had_tag = ReplaceId3v1Trailer(path, true, [&](Trailer& t, bool) {
    FillTagId(t);
    FillTagField(t, kTitleField, title);
    t[kGenreOffset] = 7;
  });
  if (had_tag != record.Present) std::abort();
  const std::string& bytes = fs.Bytes(path);
  const size_t audio = record.Present ? size - kTrailerSize : size;
  if (bytes.size() != audio + kTrailerSize) std::abort();
  if (bytes.compare(0, audio, original, 0, audio) != 0) std::abort();
  record = ReadId3v1Tag(path);
  if (!record.Present || record.Genre != 7) std::abort();
  if (record.Title != title + std::string(30 - title.size(), ' ')) std::abort();

  // Clearing gives back exactly the audio bytes.
  ReplaceId3v1Trailer(path, false, nullptr);
  if (fs.Bytes(path) != original.substr(0, audio)) std::abort();
  return 0;
}
