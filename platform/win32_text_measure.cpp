#include "platform/win32_text_measure.h"

#include <windows.h>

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
  GetTextExtentPoint32A(GridFontDc(), text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

}  // namespace tarvolin
