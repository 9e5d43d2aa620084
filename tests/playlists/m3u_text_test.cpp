#include "playlists/m3u_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/text_codec.h"

namespace tarvolin {
namespace {

using Paths = std::vector<std::u16string>;

std::vector<std::string> AsText(const Paths& paths) {
  std::vector<std::string> out;
  for (const std::u16string& path : paths) out.push_back(TextFromUtf16(path));
  return out;
}

// An M3U playlist holds the legacy code page's bytes (Windows-1252 here), or
// nothing at all when a path is beyond them.
TEST(LegacyM3uBytes, EveryPathInTheLegacyCodePageOrNoPlaylist) {
  const struct {
    const char* name;
    Paths paths;
    std::optional<std::string> bytes;
    std::u16string unwritable;
    bool needs_utf8;
  } cases[] = {
      {"no path", {}, "#EXTM3U\r\n", u"", false},
      {"ASCII",
       {u"C:\\1.mp3", u"\\\\server\\x y.mp3"},
       "#EXTM3U\r\nC:\\1.mp3\r\n\\\\server\\x y.mp3\r\n",
       u"",
       false},
      {"letters of the code page",
       {u"C:\\Bj\u00F6rk - J\u00F3ga.mp3", u"\u20AC.mp3"},
       "#EXTM3U\r\nC:\\Bj\xF6rk - J\xF3ga.mp3\r\n\x80.mp3\r\n",
       u"",
       false},
      {"Cyrillic: none",
       {u"C:\\1.mp3", u"C:\\\u041A\u0438\u043D\u043E.mp3", u"C:\\\u65E5.mp3"},
       std::nullopt,
       u"C:\\\u041A\u0438\u043D\u043E.mp3",
       true},
      {"a character beyond U+FFFF: none",
       {u"C:\\\U0001F3B5.mp3"},
       std::nullopt,
       u"C:\\\U0001F3B5.mp3",
       true},
  };
  for (const auto& c : cases) {
    if (c.needs_utf8 && ActiveCodePage() != kUtf8CodePage) continue;
    SCOPED_TRACE(c.name);
    UnwritableM3uPath unwritable{"unchanged"};
    const std::optional<std::string> bytes = LegacyM3uBytes(AsText(c.paths), &unwritable);
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_EQ(unwritable.path, c.bytes ? "unchanged" : TextFromUtf16(c.unwritable));
  }
}

TEST(M3u8NameBeside, TheChosenNameWithTheExtensionM3u8) {
  const struct {
    const char* path;
    const char* beside;
  } cases[] = {
      {"C:\\lists\\rock.m3u", "C:\\lists\\rock.m3u8"},
      {"C:\\lists\\rock.M3U", "C:\\lists\\rock.m3u8"},
      {"C:\\lists\\rock", "C:\\lists\\rock.m3u8"},
      {"C:\\a.b\\rock", "C:\\a.b\\rock.m3u8"},
      {"C:\\lists\\rock.m3u8", "C:\\lists\\rock.m3u8"},
      {"rock.old.txt", "rock.old.m3u8"},
  };
  for (const auto& c : cases) EXPECT_EQ(M3u8NameBeside(c.path), c.beside) << c.path;
}

}  // namespace
}  // namespace tarvolin
