/*
 * Paints the button symbols with GDI and fetches the shell's small icons. ShapesOf holds each
 * symbol as plain coordinates, and MakeGlyphIcon paints them into a mask and joins it with a black
 * colour bitmap. Both icon functions hand over a new icon and keep nothing.
 */
#include "platform/ui/glyphs.h"

#include <shellapi.h>

#include <vector>

#include "platform/win32_wide.h"

namespace tarvolin::ui {
namespace {

constexpr int kWidth = 11, kHeight = 9;

// The symbol's shapes: triangles and bars within the 11 x 9 box.
struct Shapes {
  // Corner points are themselves painted, because Polygon also draws the outline with the pen: y
  // from 0 to 8 fills all 9 rows.
  std::vector<std::vector<POINT>> triangles;
  // For example {1, 0, 3, 9} covers columns 1 and 2 and rows 0 to 8.
  std::vector<RECT> bars;  // right and bottom exclusive
};

Shapes ShapesOf(Glyph glyph) {
  switch (glyph) {
    case Glyph::First:
      return {{{{8, 0}, {3, 4}, {8, 8}}}, {{1, 0, 3, 9}}};
    case Glyph::Previous:
      return {{{{5, 0}, {1, 4}, {5, 8}}, {{10, 0}, {6, 4}, {10, 8}}}, {}};
    case Glyph::Play:
      return {{{{3, 0}, {8, 4}, {3, 8}}}, {}};
    case Glyph::Pause:
      return {{}, {{2, 0, 5, 9}, {6, 0, 9, 9}}};
    case Glyph::Stop:
      return {{}, {{2, 1, 9, 8}}};
    case Glyph::Next:
      return {{{{0, 0}, {4, 4}, {0, 8}}, {{5, 0}, {9, 4}, {5, 8}}}, {}};
    case Glyph::Last:
      return {{{{2, 0}, {7, 4}, {2, 8}}}, {{8, 0, 10, 9}}};
    case Glyph::None:
      break;
  }
  return {};
}

}  // namespace

HICON MakeGlyphIcon(Glyph glyph) {
  if (glyph == Glyph::None) return nullptr;
  // An icon of a colour part (all black) and a mask: 1 transparent, 0 where
  // the symbol is drawn.
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateCompatibleBitmap(screen, kWidth, kHeight);
  HBITMAP mask = CreateBitmap(kWidth, kHeight, 1, 1, nullptr);
  HDC dc = CreateCompatibleDC(screen);
  const RECT all{0, 0, kWidth, kHeight};

  HGDIOBJ old = SelectObject(dc, colour);
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // From here on only the mask is painted; the colour bitmap stays black throughout, which leaves
  // the background unchanged where the mask is 1.
  SelectObject(dc, mask);
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  SelectObject(dc, GetStockObject(BLACK_PEN));
  const Shapes shapes = ShapesOf(glyph);
  for (const auto& triangle : shapes.triangles)
    Polygon(dc, triangle.data(), static_cast<int>(triangle.size()));
  for (const RECT& bar : shapes.bars)
    FillRect(dc, &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // The mask must leave the device context before it is used for the icon and deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);

  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect copies both bitmaps, so these are still ours to delete.
  DeleteObject(colour);
  DeleteObject(mask);
  return icon;
}

HICON ShellSmallIcon(const char* name, bool folder) {
  SHFILEINFOW info{};
  const DWORD attributes = folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
  // SHGFI_USEFILEATTRIBUTES makes the shell go by the name and the attributes passed, without
  // looking at the disk.
  if (!SHGetFileInfoW(ToWide(name).c_str(), attributes, &info, sizeof info,
                      SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES))
    return nullptr;
  return info.hIcon;
}

}  // namespace tarvolin::ui
