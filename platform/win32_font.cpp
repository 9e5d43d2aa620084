/*
 * Creates a Tahoma GDI font whose negative height sizes the characters, excluding internal
 * leading.
 */
#include "platform/win32_font.h"

namespace tarvolin {

HFONT MakeTahomaFont(int weight) {
  return CreateFontW(-11, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Tahoma");
}

}  // namespace tarvolin
