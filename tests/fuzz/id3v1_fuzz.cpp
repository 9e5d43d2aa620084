// Fuzzes the ID3v1 trailer: the parse, the read over an in-memory file, and
// a write followed by a read, which must give back what was written. The
// tag code page is Windows-1252, where every byte is one character and
// comes back as it was, or a two-byte one, where a write must cut whole.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/memory_file_system.h"
#include "platform/text_codec.h"
#include "tags/id3v1.h"

using namespace tarvolin;

namespace {

// The program's text natively is UTF-8, whatever a tag holds.
bool IsText(const std::string& text) { return IsValidUtf8(text); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte chooses the tag code page.
  const unsigned code_pages[] = {kWestern1252CodePage, 1251, 932, 936, 949, 950};
  const unsigned code_page = size > 0 ? code_pages[data[0] % 6] : kWestern1252CodePage;
  const bool single_byte = code_page == kWestern1252CodePage || code_page == 1251;
  SetTagCodePage(code_page);
  if (size >= kTrailerSize) {
    Id3v1Record r = ParseId3v1Trailer(data + size - kTrailerSize);
    if (r.Present != (std::memcmp(data + size - kTrailerSize, "TAG", 3) == 0)) std::abort();
    if (r.Genre >= 148 && r.Genre != 255) std::abort();
    for (const std::string* text : {&r.Title, &r.Artist, &r.Album, &r.Year, &r.Comment})
      if (!IsText(*text)) std::abort();
    // A field's bytes give at most one character each; in a single-byte
    // code page exactly one.
    const size_t fields = TextLength(r.Title) + TextLength(r.Comment);
    if (r.Present && (single_byte ? fields != 60 : fields > 60 || fields < 30)) std::abort();
    if (TextLength(r.Year) > 4) std::abort();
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

  // Write a trailer with a title made of the first bytes and read it back.
  const std::string title = TagBytesToText(original.substr(0, 40));
  const std::string title_bytes = TextToTagBytes(title, 30);
  if (title_bytes.size() > 30) std::abort();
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
  const std::string padding(30 - title_bytes.size(), ' ');
  if (bytes.compare(audio + 3, 30, title_bytes + padding) != 0) std::abort();
  record = ReadId3v1Tag(path);
  if (!record.Present || record.Genre != 7 || !IsText(record.Title)) std::abort();
  // Windows-1252 gives every byte back as the character it was; a
  // title cut to 30 bytes there is its first 30 characters.
  if (code_page == kWestern1252CodePage &&
      record.Title != TagBytesToText(original.substr(0, 30)) + padding)
    std::abort();
  // Whatever the code page, the text read writes the same bytes again.
  if (TextToTagBytes(record.Title, 30) != title_bytes + padding) std::abort();

  // Clearing gives back exactly the audio bytes.
  ReplaceId3v1Trailer(path, false, nullptr);
  if (fs.Bytes(path) != original.substr(0, audio)) std::abort();
  return 0;
}
