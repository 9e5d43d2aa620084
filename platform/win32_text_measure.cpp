#include "platform/win32_text_measure.h"

#include <windows.h>

#include "platform/text_codec.h"

namespace tarvolin {

namespace {

// One memory DC with the grid's font selected, kept for the program's life:
// refitting a column measures every row.
HDC GridFontDc() {
  static HDC dc = [] {
    HDC memory = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, "Tahoma");
    SelectObject(memory, font);
    return memory;
  }();
  return dc;
}

}  // namespace

int MeasureGridText(const std::string& text) {
  if (text.empty()) return 0;
  SIZE size{};
  if (IsAscii(text)) {
    GetTextExtentPoint32A(GridFontDc(), text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
  }
  // GDI's narrow measure reads the bytes in the font's code page, not the
  // program's: a text beyond ASCII is measured as its UTF-16 characters.
  const std::u16string wide = TextToUtf16(text);
  GetTextExtentPoint32W(GridFontDc(), reinterpret_cast<const wchar_t*>(wide.data()),
                        static_cast<int>(wide.size()), &size);
  return size.cx;
}

}  // namespace tarvolin
