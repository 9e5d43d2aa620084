#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "platform/ui/application.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"

namespace tarvolin::ui {
namespace {

// Typed at the end of the text, as the user would.
void Type(const Edit& edit, const std::string& text) {
  int end = GetWindowTextLengthA(edit.Handle());
  SendMessageA(edit.Handle(), EM_SETSEL, static_cast<WPARAM>(end), end);
  for (char c : text) SendMessageA(edit.Handle(), WM_CHAR, static_cast<unsigned char>(c), 1);
}

// Typed as the keyboard delivers characters: UTF-16 units, a character
// beyond U+FFFF as its two halves.
void TypeWide(const Edit& edit, const std::u16string& text) {
  int end = GetWindowTextLengthW(edit.Handle());
  SendMessageW(edit.Handle(), EM_SETSEL, static_cast<WPARAM>(end), end);
  for (char16_t unit : text) SendMessageW(edit.Handle(), WM_CHAR, unit, 1);
}

std::u16string Repeated(const std::u16string& text, int n) {
  std::u16string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

class EditTest : public ::testing::Test {
 protected:
  EditTest() { form.Create({"Edits", 400, 300}); }
  Form form;
};

TEST_F(EditTest, LowerCaseEditLowersTypedAndSetText) {
  Edit edit;
  edit.Create({.parent = form.Handle(), .bounds = {8, 84, 177, 21}, .lower_case = true});
  edit.SetText("C:\\Program Files\\Winamp\\WINAMP.EXE");
  EXPECT_EQ(edit.Text(), "c:\\program files\\winamp\\winamp.exe");
  SetWindowTextA(edit.Handle(), "D:\\Player.EXE");  // straight to the window too
  EXPECT_EQ(edit.Text(), "d:\\player.exe");
  edit.SetText("");
  Type(edit, "Z:\\Tmp\\A.exe");
  EXPECT_EQ(edit.Text(), "z:\\tmp\\a.exe");
}

// Characters typed beyond ASCII reach the box whole through the program's
// own message pump, the way the keyboard's characters come: posted as
// UTF-16 and taken by the pump, which must not make bytes of them.
TEST_F(EditTest, CharactersTypedBeyondAsciiPassThePumpWhole) {
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
  Edit edit;
  edit.Create({.parent = form.Handle(), .bounds = {8, 8, 177, 21}, .max_length = 30});
  for (const char16_t c : std::u16string(u"\u0417\u0432\u0435\u0437\u0434\u0430 \u65E5\u00E9"))
    PostMessageW(edit.Handle(), WM_CHAR, c, 1);
  Application::ProcessMessages();
  EXPECT_EQ(edit.Text(), TextFromUtf16(u"\u0417\u0432\u0435\u0437\u0434\u0430 \u65E5\u00E9"));
}

TEST_F(EditTest, PlainEditKeepsCase) {
  Edit edit;
  edit.Create({.parent = form.Handle(), .bounds = {8, 8, 177, 21}});
  edit.SetText("Rock AND Roll");
  Type(edit, "X");
  EXPECT_EQ(edit.Text(), "Rock AND RollX");
}

TEST_F(EditTest, MaximumLengthLimitsTyping) {
  Edit edit;
  edit.Create({.parent = form.Handle(), .bounds = {8, 8, 100, 21}, .max_length = 4});
  EXPECT_EQ(edit.MaxLength(), 4);
  Type(edit, "199912");
  EXPECT_EQ(edit.Text(), "1999");
  edit.SetMaxLength(30);
  Type(edit, "ab");
  EXPECT_EQ(edit.Text(), "1999ab");
}

// The limit counts characters, whatever bytes or UTF-16 units each takes.
TEST_F(EditTest, MaximumLengthCountsCharacters) {
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
  const struct {
    const char* what;
    std::u16string character;
  } cases[] = {
      {"Cyrillic, two bytes each", u"\u0416"},
      {"Japanese, three bytes each", u"\u65E5"},
      {"beyond U+FFFF, four bytes and two UTF-16 units each", u"\U0001F3B5"},
      {"ASCII", u"a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Edit edit;
    edit.Create({.parent = form.Handle(), .bounds = {8, 8, 300, 21}, .max_length = 60});
    // The limit as the messages set and ask it is the one in characters.
    SendMessageA(edit.Handle(), EM_SETLIMITTEXT, 30, 0);
    EXPECT_EQ(edit.MaxLength(), 30);
    EXPECT_EQ(SendMessageA(edit.Handle(), EM_GETLIMITTEXT, 0, 0), 30);
    TypeWide(edit, Repeated(c.character, 35));
    EXPECT_EQ(edit.Text(), TextFromUtf16(Repeated(c.character, 30)));
    // What is pasted over a selection is cut to the room left.
    SendMessageW(edit.Handle(), EM_SETSEL, 0, static_cast<LPARAM>(2 * c.character.size()));
    const std::u16string pasted = u"xy" + Repeated(c.character, 5);
    SendMessageW(edit.Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pasted.c_str()));
    EXPECT_EQ(edit.Text(), TextFromUtf16(u"xy" + Repeated(c.character, 28)));
    // Typing at the front inserts nothing once the box is full.
    SendMessageW(edit.Handle(), EM_SETSEL, 0, 0);
    SendMessageW(edit.Handle(), WM_CHAR, u'z', 1);
    EXPECT_EQ(edit.Text(), TextFromUtf16(u"xy" + Repeated(c.character, 28)));
  }
}

TEST_F(EditTest, ALongerTextSetByTheProgramStaysAndCanBeShortened) {
  if (ActiveCodePage() != kUtf8CodePage) GTEST_SKIP() << "needs UTF-8 texts";
  Edit edit;
  edit.Create({.parent = form.Handle(), .bounds = {8, 8, 300, 21}, .max_length = 4});
  std::vector<std::string> seen;
  edit.OnChange = [&] { seen.push_back(edit.Text()); };
  edit.SetText(TextFromUtf16(u"\u041A\u0438\u043D\u043E \u0413\u0440"));
  EXPECT_EQ(edit.Text(), TextFromUtf16(u"\u041A\u0438\u043D\u043E \u0413\u0440"));
  TypeWide(edit, u"\u0443");  // full: refused, and no change reported
  EXPECT_EQ(edit.Text(), TextFromUtf16(u"\u041A\u0438\u043D\u043E \u0413\u0440"));
  EXPECT_EQ(seen.size(), 1u);
  SendMessageW(edit.Handle(), WM_CHAR, VK_BACK, 1);  // a deletion is let through
  EXPECT_EQ(edit.Text(), TextFromUtf16(u"\u041A\u0438\u043D\u043E \u0413"));
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(EditTest, OnChangeRunsOnEveryChangeTypedOrSet) {
  Edit edit;
  edit.Create({.parent = form.Handle(), .bounds = {8, 8, 100, 21}});
  std::vector<std::string> seen;
  edit.OnChange = [&] { seen.push_back(edit.Text()); };
  edit.SetText("abc");
  ASSERT_EQ(seen.size(), 1u) << "once per set text";
  EXPECT_EQ(seen[0], "abc");
  Type(edit, "d");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], "abcd");
  edit.SetText("");
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2], "");
}

TEST_F(EditTest, LowerCaseEditReportsTheLoweredText) {
  Edit edit;
  edit.Create({.parent = form.Handle(), .bounds = {8, 8, 100, 21}, .lower_case = true});
  std::string seen;
  edit.OnChange = [&] { seen = edit.Text(); };
  edit.SetText("C:\\WinAmp.exe");
  EXPECT_EQ(seen, "c:\\winamp.exe");
}

TEST_F(EditTest, ReadOnlyEditRefusesTypingButTakesSetText) {
  Edit edit;
  edit.Create({.parent = form.Handle(), .bounds = {8, 8, 100, 21}, .read_only = true});
  EXPECT_TRUE(edit.ReadOnly());
  Type(edit, "typed");
  EXPECT_EQ(edit.Text(), "");
  edit.SetText("set");
  EXPECT_EQ(edit.Text(), "set");
  edit.SetReadOnly(false);
  EXPECT_FALSE(edit.ReadOnly());
}

TEST_F(EditTest, MemoHoldsSeveralLines) {
  Memo memo;
  memo.Create({.parent = form.Handle(), .bounds = {8, 8, 200, 100}, .read_only = true});
  memo.SetText("first line\r\nsecond line\r\nthird");
  EXPECT_EQ(SendMessageA(memo.Handle(), EM_GETLINECOUNT, 0, 0), 3);
  EXPECT_TRUE(memo.ReadOnly());
  EXPECT_TRUE(GetWindowLongA(memo.Handle(), GWL_STYLE) & ES_MULTILINE);
}

}  // namespace
}  // namespace tarvolin::ui
