/*
 * Exercises RegistryKey on the real registry of the current user, under a root key that the
 * fixture clears before and after each test. Keys are made and values written through RegistryKey,
 * then checked both by reading them back and through plain Windows calls, so that a mistake shared
 * by its reading and writing would still show. OpenOrCreate has to come before the raw access,
 * since it is what makes the root exist.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/text_codec.h"
#include "platform/win32_registry.h"

namespace tarvolin {
namespace {

// A key of the test's own under HKEY_CURRENT_USER, deleted afterwards.
class RegistryTest : public ::testing::Test {
 protected:
  // The process id keeps two runs at the same time apart; the deletion clears what a run with the
  // same id left if it ended before its destructor.
  RegistryTest()
      : root_("SOFTWARE\\TarvolinRegistryTest-" + std::to_string(GetCurrentProcessId())) {
    DeleteRegistryTree(root_);
  }
  ~RegistryTest() override { DeleteRegistryTree(root_); }

  static bool KeyExists(const std::string& path) {
    HKEY key = nullptr;
    // Other failures count as absence too, such as a key without read access.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
      return false;
    RegCloseKey(key);
    return true;
  }

  const std::string root_;
};

TEST_F(RegistryTest, CreatesMissingKeysAboveTheLastOne) {
  const std::string path = root_ + "\\Maker\\Settings";
  ASSERT_FALSE(KeyExists(root_));
  RegistryKey key = RegistryKey::OpenOrCreate(path);
  EXPECT_TRUE(key.IsOpen());
  EXPECT_TRUE(KeyExists(root_ + "\\Maker"));
  EXPECT_TRUE(KeyExists(path));
}

TEST_F(RegistryTest, WritesAndReadsStringValues) {
  {
    RegistryKey key = RegistryKey::OpenOrCreate(root_);
    EXPECT_EQ(key.ReadString("Missing"), std::nullopt);
    EXPECT_TRUE(key.WriteString("Empty", ""));
    EXPECT_TRUE(key.WriteString("Path", "c:\\program files\\x.exe"));
    EXPECT_TRUE(key.WriteString("Path", "replaced"));
    // Longer than the first read buffer, with letters beyond ASCII.
    EXPECT_TRUE(key.WriteString("Long", std::string(300, 'a') + TextFromUtf16(u"\u00E9")));
    EXPECT_TRUE(key.WriteString("Name", TextFromUtf16(u"Bj\u00F6rk \u041A\u0438\u043D\u043E")));
  }
  // A second handle, opened after the first key went out of scope, shows that the values are in
  // the registry and not just in the object.
  RegistryKey key = RegistryKey::OpenOrCreate(root_);
  EXPECT_EQ(key.ReadString("Empty"), "");
  EXPECT_EQ(key.ReadString("Path"), "replaced");
  EXPECT_EQ(key.ReadString("Long"), std::string(300, 'a') + TextFromUtf16(u"\u00E9"));
  EXPECT_EQ(key.ReadString("Name"), TextFromUtf16(u"Bj\u00F6rk \u041A\u0438\u043D\u043E"));
  // The registry holds the characters themselves, as other programs read them.
  wchar_t wide[32] = {};
  DWORD wide_size = sizeof wide;
  // Widening root_ char by char is right only because it is plain ASCII.
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, std::wstring(root_.begin(), root_.end()).c_str(),
                         L"Name", RRF_RT_REG_SZ, nullptr, wide, &wide_size),
            ERROR_SUCCESS);
  const std::u16string stored(reinterpret_cast<const char16_t*>(wide));
  // The legacy code page keeps the o with diaeresis, but TextFromUtf16 has already turned the four
  // Cyrillic letters into a question mark each.
  if (ActiveCodePage() == kUtf8CodePage)
    EXPECT_TRUE(stored == u"Bj\u00F6rk \u041A\u0438\u043D\u043E");
  else
    EXPECT_TRUE(stored == u"Bj\u00F6rk ????");

  DWORD type = 0;
  char data[32] = {};
  DWORD size = sizeof data;
  // RRF_RT_ANY lets a value of any type through, so the type check below is able to fail.
  ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, root_.c_str(), "Path", RRF_RT_ANY, &type, data, &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_STREQ(data, "replaced");
}

TEST_F(RegistryTest, ValuesOfOtherTypesReadAsMissing) {
  RegistryKey key = RegistryKey::OpenOrCreate(root_);
  HKEY raw = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, root_.c_str(), 0, KEY_WRITE, &raw), ERROR_SUCCESS);
  DWORD one = 1;
  RegSetValueExA(raw, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one);
  // A string stored without its closing NUL ends where its bytes end.
  RegSetValueExA(raw, "Unterminated", 0, REG_SZ, reinterpret_cast<const BYTE*>("abc"), 3);
  RegCloseKey(raw);
  EXPECT_EQ(key.ReadString("Number"), std::nullopt);
  EXPECT_EQ(key.ReadString("Unterminated"), "abc");
}

TEST_F(RegistryTest, AKeyThatCannotBeOpenedReadsEmptyAndIgnoresWrites) {
  RegistryKey closed;
  EXPECT_FALSE(closed.IsOpen());
  EXPECT_EQ(closed.ReadString("Any"), std::nullopt);
  EXPECT_FALSE(closed.WriteString("Any", "1"));
  // A key name longer than the registry allows.
  RegistryKey bad = RegistryKey::OpenOrCreate(root_ + "\\" + std::string(300, 'k'));
  EXPECT_FALSE(bad.IsOpen());
  EXPECT_FALSE(bad.WriteString("Any", "1"));
}

TEST_F(RegistryTest, MovedKeyStaysUsable) {
  RegistryKey first = RegistryKey::OpenOrCreate(root_);
  RegistryKey second = std::move(first);
  // The source of a move reads as closed, and moving back into it makes it usable again.
  EXPECT_FALSE(first.IsOpen());
  EXPECT_TRUE(second.WriteString("Value", "x"));
  first = std::move(second);
  EXPECT_EQ(first.ReadString("Value"), "x");
}

}  // namespace
}  // namespace tarvolin
