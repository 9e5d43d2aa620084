// make_corpus FOLDER N: writes the loading benchmark's corpus of N MP3 files
// into FOLDER (see corpus.h), the same bytes on every run. A FOLDER left by
// an earlier run is replaced; any other existing folder is refused, so that
// a mistyped path never loses files.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/mp3_fixture.h"
#include "tools/bench/corpus.h"

namespace {

namespace fs = std::filesystem;
using namespace tarvolin::bench;
using tarvolin::testing::Id3v2Frame;
using tarvolin::testing::Id3v2Tag;
using tarvolin::testing::MakeTrailer;
using tarvolin::testing::SilentFrames;

// Marks a folder as this tool's own. main deletes an existing folder only if it holds this name or
// is empty.
constexpr const char* kStampName = ".tarvolin-bench-corpus";
constexpr size_t kPadding = 512;

// ArtistOf and TitleOf take their remainders by 10, the length of both tables; a table of another
// length needs those changed too.
const char* const kArtists[] = {
    "Quill Harbour",     "The Lantern Mice", "Odessa Vantree",    "Brassmoth",
    "Nine Coral Street", "Juniper Okafor",   "Velvet Cartograph", "Tomas Rilke-Ebb",
    "Paper Satellites",  "Mireille Dunstan",
};
const char* const kTitleWords[] = {"Morning", "Harbour", "Glass",  "Winter", "Copper",
                                   "Lantern", "River",   "Static", "Amber",  "Orchard"};

// Dividing by kFileKindCount first gives that many files in a row the same artist before the next
// name comes up.
std::string ArtistOf(int index) { return kArtists[(index / kFileKindCount) % 10]; }
// The last digit picks the first word, the tens digit the second, and the number keeps titles
// distinct once the words repeat: 47 gives "Static Copper 47".
std::string TitleOf(int index) {
  return std::string(kTitleWords[index % 10]) + " " + kTitleWords[(index / 10) % 10] + " " +
         std::to_string(index);
}

// The texts here are ASCII apart from a few Latin-1 letters, given as code
// points so that UTF-8 and UTF-16 come from the same source.
std::u16string Widen(const std::string& ascii) {
  // Copies byte by byte, so a byte above 0x7F would not become the right code point; letters
  // beyond ASCII are added as u"" literals in EncodedFrames.
  return std::u16string(ascii.begin(), ascii.end());
}

// Encodes each 16-bit unit by itself, so the text must hold no surrogate pairs. U+00E9 takes the
// two-byte branch and becomes C3 A9.
std::string Utf8(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The mark FF FE announces little-endian order, so the low byte of each unit goes first: U+00E9
// becomes E9 00.
std::string Utf16WithBom(const std::u16string& text) {
  std::string out = "\xFF\xFE";
  for (char16_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

// An ID3v2 text frame starts with an encoding byte, and 0 means ISO-8859-1.
std::string Latin1Text(const std::string& text) { return std::string(1, '\0') + text; }

// Title, artist, album, track, year and genre in ISO-8859-1, and a comment.
std::string Latin1Frames(int index) {
  // COMM differs from the text frames: after the encoding byte come a three-letter language and a
  // description, here empty, closed by its own zero. The zeros are added as single characters
  // because a string literal would end at them.
  return Id3v2Frame(3, "TIT2", Latin1Text(TitleOf(index))) +
         Id3v2Frame(3, "TPE1", Latin1Text(ArtistOf(index))) +
         Id3v2Frame(3, "TALB", Latin1Text("Songs for Lighthouses")) +
         Id3v2Frame(3, "TRCK", Latin1Text(std::to_string(index % 20 + 1) + "/20")) +
         Id3v2Frame(3, "TYER", Latin1Text("2003")) +
         Id3v2Frame(3, "TCON", Latin1Text("(12)Other")) +
         Id3v2Frame(3, "COMM", std::string(1, '\0') + "eng" + '\0' + "made for the benchmark");
}

// Builds an APIC frame: encoding byte, MIME type with its zero, picture type 3 (front cover), an
// empty description's zero, then the data. The data is noise from a xorshift generator seeded by
// the index, so files differ from each other but not from run to run. The state must not start at
// zero, since it would stay there.
std::string Picture(int index) {
  std::string data = std::string(1, '\0') + "image/jpeg" + '\0' + '\x03' + '\0';
  std::string bytes(kPictureBytes, '\0');
  uint32_t state = 2463534242u + static_cast<uint32_t>(index);
  for (char& b : bytes) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    b = static_cast<char>(state);
  }
  // Gives the noise the opening bytes of a JPEG file; the length stays kPictureBytes.
  bytes.replace(0, 4, "\xFF\xD8\xFF\xE0");
  return Id3v2Frame(3, "APIC", data + bytes);
}

// The version and the encoding must fit together: encoding 3 (UTF-8) exists only from ID3v2.4 on,
// and any other value here is written as UTF-16 with a byte order mark, which is encoding 1. The
// year frame follows the version as well, TDRC having replaced TYER in 2.4.
std::string EncodedFrames(int version, uint8_t encoding, int index) {
  auto text = [&](const std::u16string& t) {
    std::string encoded = encoding == 3 ? Utf8(t) : Utf16WithBom(t);
    return std::string(1, static_cast<char>(encoding)) + encoded;
  };
  std::u16string title = Widen(TitleOf(index)) + u" (Caf\u00E9 Mix)";
  std::u16string artist = Widen(ArtistOf(index)) + u" & S\u00F8ren";
  return Id3v2Frame(version, "TIT2", text(title)) + Id3v2Frame(version, "TPE1", text(artist)) +
         Id3v2Frame(version, "TALB", text(u"N\u00F6rdlich Songs")) +
         Id3v2Frame(version, "TRCK", text(Widen(std::to_string(index % 20 + 1)))) +
         Id3v2Frame(version, version == 4 ? "TDRC" : "TYER", text(u"2011")) +
         Id3v2Frame(version, "TCON", text(u"Ambient"));
}

// Every kind carries the same silent audio, so files differ only in their tags. An ID3v2 tag
// stands before the audio, the ID3v1 trailer after it.
std::string FileBytes(int index) {
  std::string audio = SilentFrames(kSilentFrames);
  switch (KindOfIndex(index)) {
    // The two picture kinds hold the same frames in opposite order: here a reader must get past
    // the picture to reach the title and artist, in the next kind it meets them first.
    case kPictureFirst:
      return Id3v2Tag(3, Picture(index) + Latin1Frames(index), kPadding) + audio;
    case kPictureLast:
      return Id3v2Tag(3, Latin1Frames(index) + Picture(index), kPadding) + audio;
    case kUtf8V24:
      return Id3v2Tag(4, EncodedFrames(4, 3, index), kPadding) + audio;
    case kUtf16V23:
      return Id3v2Tag(3, EncodedFrames(3, 1, index), kPadding) + audio;
    case kId3v1Only: {
      tarvolin::testing::TrailerText t;
      t.title = TitleOf(index);
      t.artist = ArtistOf(index);
      t.album = "Songs for Lighthouses";
      t.year = "1999";
      t.track = index % 20 + 1;
      t.genre = 12;
      return audio + MakeTrailer(t);
    }
    case kUntagged:
      return audio;
  }
  return audio;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_corpus FOLDER N\n");
    return 2;
  }
  fs::path root = argv[1];
  // Parsed before the folder is touched, so an argument that is no number ends the run with
  // nothing deleted.
  int count = std::stoi(argv[2]);
  std::error_code error;
  if (fs::exists(root)) {
    if (!fs::exists(root / kStampName) && !fs::is_empty(root)) {
      std::fprintf(stderr, "make_corpus: %s exists and is no corpus; not touched\n", argv[1]);
      return 1;
    }
    fs::remove_all(root);
  }
  fs::create_directories(root);
  for (int i = 0; i < count; ++i) {
    fs::path folder = root / FolderOf(i, '/');
    // Relies on FolderOf changing its result only at multiples of kFilesPerFolder.
    if (i % kFilesPerFolder == 0) fs::create_directories(folder);
    std::ofstream out(folder / FileNameOf(i), std::ios::binary);
    std::string bytes = FileBytes(i);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "make_corpus: cannot write %s\n", (folder / FileNameOf(i)).c_str());
      return 1;
    }
  }
  // Written last, so that the stamp stands only in a corpus whose files were all written. After a
  // run that broke off, the next one refuses the partly filled folder.
  std::ofstream(root / kStampName) << count << "\n";
  std::printf("make_corpus: %d files in %s\n", count, argv[1]);
  return 0;
}
