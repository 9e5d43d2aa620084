// Reads the input as an MP3 file's ID3v2 tag, at its start or appended at
// its end, both with the loading limit and whole, and checks what must hold
// for any input.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/memory_file_system.h"
#include "platform/text_codec.h"
#include "tags/id3v2.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarvolin;
  const char kPath[] = "C:\\fuzz.mp3";
  MemoryFileSystem files;
  files.AddFile(kPath, std::string(reinterpret_cast<const char*>(data), size));
  ScopedFileSystem scope(files);
  // The last byte chooses the code page of encoding 0: the standard's
  // ISO-8859-1 or a legacy one.
  const unsigned code_pages[] = {0, 1251, 932, 950};
  SetId3v2Latin1CodePage(size > 0 ? code_pages[data[size - 1] % 4] : 0);

  TID3v2 tag;
  bool read = tag.ReadId3v2Tag(kPath);
  Check(files.OpenCount() == 0);
  Check(read == (size >= 10));
  const bool at_start = size >= 10 && std::memcmp(data, "ID3", 3) == 0;
  if (at_start) Check(tag.Present && tag.TagOffset == 0);
  if (tag.Present && !at_start) {
    // An appended tag: its header where the reader says, its footer at its end.
    Check(tag.TagSize >= 20 && tag.TagOffset > 0);
    const size_t offset = static_cast<size_t>(tag.TagOffset);
    const size_t end = offset + static_cast<size_t>(tag.TagSize);
    Check(end <= size && std::memcmp(data + offset, "ID3", 3) == 0 &&
          std::memcmp(data + end - 10, "3DI", 3) == 0);
  }
  if (!tag.Present) {
    Check(tag.Version == 0 && tag.TagSize == 0 && tag.TagOffset == 0);
  } else {
    Check(tag.Version == data[tag.TagOffset + 3]);
  }
  Check(tag.TagSize >= 0 && static_cast<size_t>(tag.TagOffset + tag.TagSize) <= size);

  TID3v2 whole;
  Check(whole.ReadId3v2Tag(kPath, FrameTexts::kWhole) == read);
  Check(files.OpenCount() == 0);
  Check(whole.Present == tag.Present && whole.Version == tag.Version &&
        whole.TagSize == tag.TagSize && whole.TagOffset == tag.TagOffset);

  const bool walked = tag.TagSize > 0 && tag.Version >= 2 && tag.Version <= 4;
  for (const TID3v2* read_tag : {&tag, &whole}) {
    const std::string* texts[] = {&read_tag->Title,    &read_tag->Artist,  &read_tag->Album,
                                  &read_tag->Year,     &read_tag->Genre,   &read_tag->Comment,
                                  &read_tag->Composer, &read_tag->Encoder, &read_tag->Rights,
                                  &read_tag->Language, &read_tag->Link};
    for (const std::string* text : texts) {
      // Frames are read only from a valid tag; every text is the program's
      // (UTF-8 natively), whatever the frame held, and never holds U+FFFD
      // from a cut (only from bytes that are no text).
      Check(walked || text->empty());
      Check(IsValidUtf8(*text));
      // At most 250 bytes of each frame on the loading path: a character
      // each, and " / " between values, which take a byte each at least; a
      // genre's references become names of up to 24 characters.
      if (read_tag == &tag && text != &tag.Genre) Check(TextLength(*text) <= 3 * kKeptFrameBytes);
      // Trimmed at both ends, each value too; a year is the first four
      // characters of a trimmed text.
      if (text->empty()) continue;
      Check(static_cast<uint8_t>(text->front()) > 32);
      if (text != &read_tag->Year) Check(static_cast<uint8_t>(text->back()) > 32);
    }
    Check(walked || read_tag->Track == 0);
  }
  // A file too small to hold a frame of more than 250 bytes reads the same
  // both ways, unless a compressed frame inflates beyond them.
  bool zlib = false;
  for (size_t i = 0; i + 1 < size; ++i) zlib |= data[i] == 0x78;
  if (size <= kKeptFrameBytes + 10 && !zlib) {
    Check(whole.Title == tag.Title && whole.Artist == tag.Artist && whole.Album == tag.Album &&
          whole.Year == tag.Year && whole.Genre == tag.Genre && whole.Comment == tag.Comment &&
          whole.Link == tag.Link && whole.Track == tag.Track);
  }

  // Every read starts afresh: the same object gives the same fields again.
  TID3v2 again = whole;
  Check(again.ReadId3v2Tag(kPath) == read);
  Check(again.Title == tag.Title && again.Artist == tag.Artist && again.Comment == tag.Comment &&
        again.Link == tag.Link && again.Track == tag.Track && again.Genre == tag.Genre &&
        again.TagSize == tag.TagSize && again.TagOffset == tag.TagOffset);
  return 0;
}
