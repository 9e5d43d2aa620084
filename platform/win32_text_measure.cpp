#include "platform/win32_text_measure.h"

#include <windows.h>

#include "platform/win32_font.h"
#include "platform/win32_wide.h"

namespace tarvolin {

namespace {

// One memory DC with the grid's font selected, kept for the program's life:
// refitting a column measures every row.
HDC GridFontDc() {
  static HDC dc = [] {
    HDC memory = CreateCompatibleDC(nullptr);
    SelectObject(memory, MakeTahomaFont(FW_NORMAL));
    return memory;
  }();
  return dc;
}

}  // namespace

int MeasureGridText(const std::string& text) {
  if (text.empty()) return 0;
  SIZE size{};
  const std::wstring wide = ToWide(text);
  GetTextExtentPoint32W(GridFontDc(), wide.data(), static_cast<int>(wide.size()), &size);
  return size.cx;
}

}  // namespace tarvolin
