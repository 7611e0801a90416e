// The pieces of the game's screen as they should look, copied from the atlases in plain code.
#include "screen_pieces.h"

#include "atlas_area.h"
#include "atlases.h"

namespace testing_support {
namespace {

using platform::gdi::PixelFromColor;

// Copies rectangles of the skin atlases to their places on the screen, scaling where the two sizes
// differ. Areas are written as left, top, width and height, unlike the RECTs of the buttons and
// board lines, which hold right and bottom edges. Most pieces pass a key colour to DrawArea; the
// background passes none. The board lines alone are drawn through a device context.
constexpr int TAB_COUNT = 4;
constexpr int TAB_WIDTH = 120;

}  // namespace

platform::gdi::PixelBuffer ExpectedBackground(const platform::gdi::PixelBuffer* skin, int width, int height) {
  platform::gdi::PixelBuffer picture(width, height, 0x000000);
  if (skin != nullptr) DrawArea(picture, *skin, {0, 120, 480, 640}, {0, 0, width, height});
  return picture;
}

void DrawExpectedButton(platform::gdi::PixelBuffer& picture, const platform::gdi::PixelBuffer* skin,
                        const RECT& button, bool pressed) {
  if (skin == nullptr) return;
  // The plain and pressed pictures lie side by side in the atlas, 90 x 40 each, and are enlarged
  // to 240 x 80. Only the button's left and top are used.
  DrawArea(picture, *skin, {pressed ? 360 : 240, 0, 90, 40}, {button.left, button.top, 240, 80},
           PixelFromColor(GAME_SKIN_KEY));
}

void DrawExpectedBoardLines(platform::gdi::PixelBuffer& picture, COLORREF colour) {
  static constexpr RECT LINES[] = {
      {152, 30, 168, 485}, {312, 30, 328, 485}, {0, 332, 480, 348}, {0, 172, 480, 188}};
  HDC dc = platform::gdi::CreateBufferDC(&picture);
  HBRUSH brush = CreateSolidBrush(colour);
  SelectObject(dc, brush);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  for (const RECT& line : LINES) RoundRect(dc, line.left, line.top, line.right, line.bottom, 10, 10);
  // Deleting the context first releases the brush, which must not be deleted while selected. The
  // pen is a stock object and needs no deletion.
  DeleteDC(dc);
  DeleteObject(brush);
}

void DrawExpectedCell(platform::gdi::PixelBuffer& picture, const platform::gdi::PixelBuffer* skin, int cell,
                      LONG value) {
  if (skin == nullptr) return;
  std::optional<Area> source;
  switch (value) {
    case 1: source = Area{0, 0, 120, 120}; break;
    case 2: source = Area{120, 0, 120, 120}; break;
    case -1: source = Area{0, 760, 120, 120}; break;
    case -2: source = Area{120, 760, 120, 120}; break;
    default: return;
  }
  // Cells are 160 apart, with a 120-pixel picture in each: cell 5 is column 2, row 1, so its
  // corner is at (340, 200).
  const int left = 20 + 160 * (cell % 3);
  const int top = 40 + 160 * (cell / 3);
  DrawArea(picture, *skin, *source, {left, top, 120, 120}, PixelFromColor(GAME_SKIN_KEY));
}

void DrawExpectedBar(platform::gdi::PixelBuffer& picture, const platform::gdi::PixelBuffer& atlas, int highlightX,
                     std::optional<int> largeIcon) {
  const int width = picture.width;
  const int height = picture.height;
  const std::uint32_t key = PixelFromColor(BAR_SKIN_KEY);
  // The order matters where pieces overlap: the highlight tile starts 24 rows above the strip and
  // covers it, and the small icons come last so that they stay on top.
  DrawArea(picture, atlas, {160, 216, 480, 92}, {0, height - 76, width, 76}, key);
  DrawArea(picture, atlas, {13, 210, 108, 109}, {highlightX, height - 100, 120, 100}, key);
  if (largeIcon) DrawArea(picture, atlas, {160 * *largeIcon, 0, 160, 160}, {160, 160, 160, 160}, key);
  // Tab 2 reads its icon from column 112 of the atlas and puts it at column 272, centred on 300,
  // the middle of its 120-pixel tab.
  for (int tab = 0; tab < TAB_COUNT; ++tab)
    DrawArea(picture, atlas, {56 * tab, 160, 56, 56}, {32 + TAB_WIDTH * tab, height - 66, 56, 56}, key);
}

}  // namespace testing_support
