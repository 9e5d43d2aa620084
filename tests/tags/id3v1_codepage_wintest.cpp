// The ID3v1 trailer of real files through the Windows binding, in the tag
// code pages 1251 and 1252: the bytes on disk, and what reading them gives.
// Holds with the UTF-8 active code page and with the legacy one.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/text_codec.h"
#include "tags/id3v1.h"
#include "tests/support/mp3_fixture.h"
#include "tests/support/win32_temp_folder.h"
#include "tests/tags/scoped_tag_code_page.h"

namespace tarvolin {
namespace {

using testing::MakeTrailer;
using testing::ScopedTagCodePage;
using testing::SilentFrames;
using testing::TempFolder;
using testing::TextIsUtf8;
using testing::TrailerText;

const char16_t kKino[] = u"\u041A\u0438\u043D\u043E";  // four Cyrillic letters
const char16_t kBjork[] = u"Bj\u00F6rk";

// A name the active code page holds: Cyrillic where it is UTF-8.
std::string FileName() {
  return TextIsUtf8() ? TextFromUtf16(std::u16string(kKino) + u".mp3") : "kino.mp3";
}

std::string Padded(const std::string& bytes) { return bytes + std::string(30 - bytes.size(), ' '); }

TEST(Id3v1CodePageOnDisk, WritesEachFieldInTheTagCodePage) {
  struct Case {
    unsigned code_page;
    const char16_t* text;
    std::string utf8_bytes;    // on disk where the program's text is UTF-8
    std::string legacy_bytes;  // where it is Windows-1252, which has no Cyrillic
    const char16_t* read;      // the text read back, in the same tag code page
  };
  const Case cases[] = {
      {1251, kKino, "\xCA\xE8\xED\xEE", "????", kKino},
      {1252, kKino, "????", "????", u"????"},
      {1251, kBjork, "Bj?rk", "Bj?rk", u"Bj?rk"},
      {1252, kBjork, "Bj\xF6rk", "Bj\xF6rk", kBjork},
  };
  TempFolder dir;
  const std::string audio = SilentFrames(2);
  for (const Case& c : cases) {
    ScopedTagCodePage scope(c.code_page);
    const std::string path = dir.Write(FileName(), audio + MakeTrailer({"old", "old"}));
    const std::string text = TextFromUtf16(c.text);
    ASSERT_TRUE(ReplaceId3v1Trailer(path, true, [&](Trailer& t, bool) {
      FillTagField(t, kTitleField, text);
      FillTagField(t, kArtistField, text);
    }));
    const std::string bytes = TempFolder::Read(path);
    ASSERT_EQ(bytes.size(), audio.size() + 128);
    const std::string expected = Padded(TextIsUtf8() ? c.utf8_bytes : c.legacy_bytes);
    EXPECT_EQ(bytes.substr(audio.size() + 3, 30), expected) << c.code_page;
    EXPECT_EQ(bytes.substr(audio.size() + 33, 30), expected) << c.code_page;
    const Id3v1Record read = ReadId3v1Tag(path);
    EXPECT_EQ(TrimTagText(read.Title), TextFromUtf16(c.read)) << c.code_page;
    EXPECT_EQ(TrimTagText(read.Artist), TextFromUtf16(c.read)) << c.code_page;
  }
}

TEST(Id3v1CodePageOnDisk, ReadsWhatALegacySystemWrote) {
  TempFolder dir;
  TrailerText t{"\xCA\xE8\xED\xEE", "\xC0\xEB\xE8\xF1\xE0", "", "1988", ""};
  t.pad = '\0';
  const std::string path = dir.Write(FileName(), SilentFrames(2) + MakeTrailer(t));
  {
    ScopedTagCodePage scope(1251);
    const Id3v1Record read = ReadId3v1Tag(path);
    EXPECT_EQ(read.Title, TextFromUtf16(std::u16string(kKino) + std::u16string(26, u'\0')));
    EXPECT_EQ(TrimTagText(read.Artist),
              TextIsUtf8() ? "\xD0\x90\xD0\xBB\xD0\xB8\xD1\x81\xD0\xB0" : "?????");
    EXPECT_EQ(read.Year, "1988");
  }
  // The same bytes in Windows-1252: accented Latin letters.
  ScopedTagCodePage scope(1252);
  const Id3v1Record read = ReadId3v1Tag(path);
  EXPECT_EQ(TrimTagText(read.Title),
            TextIsUtf8() ? "\xC3\x8A\xC3\xA8\xC3\xAD\xC3\xAE" : "\xCA\xE8\xED\xEE");
}

}  // namespace
}  // namespace tarvolin
