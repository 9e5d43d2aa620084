// The forms' font draws the letters the program shows: Chinese and Japanese
// names and tags, and the arrow of the File Info page's copy buttons, come
// out as letters, not as the boxes of a missing glyph. Under Wine that
// needs the font the prefix links to Tahoma (scripts/wine-env.sh).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/ui/controls.h"

namespace tarvolin {
namespace {

// The pixels of a text drawn in black on white with the form font.
std::vector<COLORREF> Drawn(const std::wstring& text) {
  constexpr int kWidth = 120, kHeight = 20;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
  HGDIOBJ old_font = SelectObject(dc, ui::DefaultFont());
  RECT all{0, 0, kWidth, kHeight};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &all, DT_SINGLELINE | DT_NOPREFIX);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) pixels.push_back(GetPixel(dc, x, y));
  SelectObject(dc, old_font);
  SelectObject(dc, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

TEST(FontLetters, ChineseJapaneseAndTheArrowAreNotMissingGlyphs) {
  // Private-use characters: no font has them, so each is the missing
  // glyph's box.
  const std::vector<COLORREF> boxes = Drawn(L"\xE000\xE001\xE002");
  const std::vector<COLORREF> blank = Drawn(L"");
  ASSERT_TRUE(boxes != blank) << "the missing glyph draws nothing to compare with";
  for (const std::wstring& text : {std::wstring(L"\x65E5\x672C\x8A9E"),     // 日本語
                                   std::wstring(L"\x591C\x660E\x3051"),     // 夜明け
                                   std::wstring(L"\x6B4C\x2192\x6B4C")}) {  // 歌→歌
    const std::vector<COLORREF> drawn = Drawn(text);
    EXPECT_TRUE(drawn != boxes) << "drawn as missing glyphs' boxes";
    EXPECT_TRUE(drawn != blank) << "drawn as nothing";
  }
  // The arrow between Latin letters, as on the copy buttons: not the box
  // drawn there.
  EXPECT_TRUE(Drawn(L"v1 \x2192 v2") != Drawn(L"v1 \xE000 v2")) << "the arrow drawn as a box";
}

}  // namespace
}  // namespace tarvolin
