// Reads the input as an MP3 file's ID3v2 tag and checks what must hold for
// any input.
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
  // The last byte chooses the tag code page, for encoding 0.
  const unsigned code_pages[] = {kWestern1252CodePage, 1251, 932, 950};
  SetTagCodePage(size > 0 ? code_pages[data[size - 1] % 4] : kWestern1252CodePage);

  TID3v2 tag;
  bool read = tag.ReadId3v2Tag(kPath);
  Check(files.OpenCount() == 0);
  Check(read == (size >= 10));
  Check(tag.Present == (size >= 10 && std::memcmp(data, "ID3", 3) == 0));
  if (!tag.Present) {
    Check(tag.Version == 0 && tag.TagSize == 0);
  } else {
    Check(tag.Version == data[3]);
  }
  Check(tag.TagSize >= 0 && static_cast<size_t>(tag.TagSize) <= size);

  const std::string* texts[] = {&tag.Title,  &tag.Artist,   &tag.Album,    &tag.Year,
                                &tag.Genre,  &tag.Comment,  &tag.Composer, &tag.Encoder,
                                &tag.Rights, &tag.Language, &tag.Link};
  bool walked = tag.TagSize > 0 && tag.Version >= 2 && tag.Version <= 4;
  for (const std::string* text : texts) {
    // Frames are read only from a valid tag, and at most 250 bytes of each,
    // which give at most a character each; every text is the program's
    // (UTF-8 natively), whatever the frame held.
    Check(walked || text->empty());
    Check(TextLength(*text) <= kKeptFrameBytes);
    Check(IsValidUtf8(*text));
    // Trimmed at both ends; a genre is cut after trimming, and a year from
    // a recording time is the trimmed text's first four characters.
    if (text->empty()) continue;
    if (text != &tag.Genre) Check(static_cast<uint8_t>(text->front()) > 32);
    if (text != &tag.Year) Check(static_cast<uint8_t>(text->back()) > 32);
  }
  Check(walked || tag.Track == 0);

  // Every read starts afresh: the same object gives the same fields again.
  TID3v2 again = tag;
  Check(again.ReadId3v2Tag(kPath) == read);
  Check(again.Title == tag.Title && again.Artist == tag.Artist && again.Comment == tag.Comment &&
        again.Link == tag.Link && again.Track == tag.Track && again.Genre == tag.Genre &&
        again.TagSize == tag.TagSize);
  return 0;
}
