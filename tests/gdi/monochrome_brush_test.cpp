// A solid brush on a monochrome bitmap: black and white fill plainly, any other colour is dithered
// into an ordered pattern of both whose share of white follows the colour's brightness.
#include <gtest/gtest.h>

#include <vector>

#include "image_comparison.h"
#include "platform.h"

namespace {

constexpr int SIDE = 16;

enum class Filler { FillRect, Rectangle, PatBlt };

// The pixels a solid brush of `color` leaves on a SIDE x SIDE monochrome bitmap, filled by
// FillRect, by a Rectangle without a pen (one pixel larger, as its fill is one smaller) or by
// PatBlt.
std::vector<bool> WhitePixels(COLORREF color, Filler filler = Filler::FillRect) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, SIDE, SIDE);
  HGDIOBJ original = SelectObject(dc, bitmap);
  HBRUSH brush = CreateSolidBrush(color);
  const RECT all{0, 0, SIDE, SIDE};
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  if (filler == Filler::FillRect) FillRect(dc, &all, brush);
  if (filler == Filler::Rectangle) Rectangle(dc, 0, 0, SIDE + 1, SIDE + 1);
  if (filler == Filler::PatBlt) PatBlt(dc, 0, 0, SIDE, SIDE, PATCOPY);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  std::vector<bool> white;
  for (int y = 0; y < SIDE; ++y)
    for (int x = 0; x < SIDE; ++x) white.push_back(GetPixel(dc, x, y) == RGB(255, 255, 255));
  SelectObject(dc, original);
  DeleteObject(brush);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return white;
}

int Count(const std::vector<bool>& white) {
  int count = 0;
  for (bool pixel : white) count += pixel ? 1 : 0;
  return count;
}

TEST(MonochromeBrush, BlackAndWhiteFillPlainly) {
  EXPECT_EQ(Count(WhitePixels(RGB(0, 0, 0))), 0);
  EXPECT_EQ(Count(WhitePixels(RGB(255, 255, 255))), SIDE * SIDE);
}

TEST(MonochromeBrush, HalfGreyIsACheckerboard) {
  const std::vector<bool> white = WhitePixels(RGB(128, 128, 128));
  for (int y = 0; y < SIDE; ++y)
    for (int x = 0; x + 1 < SIDE; ++x)
      ASSERT_NE(white[y * SIDE + x], white[y * SIDE + x + 1]) << "pixel " << x << ", " << y;
  for (int y = 0; y + 1 < SIDE; ++y) ASSERT_NE(white[y * SIDE], white[(y + 1) * SIDE]) << "row " << y;
}

// Each step of brightness whitens pixels and blackens none, and the pattern repeats every eight.
TEST(MonochromeBrush, LighterColoursWhitenMoreOfTheSamePattern) {
  std::vector<bool> darker = WhitePixels(RGB(0, 0, 0));
  for (int level = 16; level <= 255; level += 16) {
    const std::vector<bool> lighter = WhitePixels(RGB(level, level, level));
    EXPECT_GT(Count(lighter), 0) << "grey " << level;
    EXPECT_LT(Count(lighter), SIDE * SIDE) << "grey " << level;
    for (std::size_t k = 0; k < lighter.size(); ++k) ASSERT_TRUE(lighter[k] || !darker[k]) << "grey " << level;
    for (int y = 0; y < SIDE; ++y)
      for (int x = 0; x < SIDE; ++x)
        ASSERT_EQ(lighter[y * SIDE + x], lighter[(y % 8) * SIDE + x % 8]) << "grey " << level;
    darker = lighter;
  }
}

TEST(MonochromeBrush, ColoursDitherByTheirBrightness) {
  EXPECT_GT(Count(WhitePixels(RGB(0, 200, 0))), Count(WhitePixels(RGB(200, 0, 0))))
      << "green is brighter than red";
  EXPECT_GT(Count(WhitePixels(RGB(200, 0, 0))), Count(WhitePixels(RGB(0, 0, 200))))
      << "red is brighter than blue";
}

TEST(MonochromeBrush, ShapesAndPatBltFillWithTheSamePattern) {
  for (COLORREF color : {RGB(128, 128, 128), RGB(208, 22, 17), RGB(250, 240, 20)}) {
    EXPECT_EQ(WhitePixels(color, Filler::Rectangle), WhitePixels(color)) << std::hex << color;
    EXPECT_EQ(WhitePixels(color, Filler::PatBlt), WhitePixels(color)) << std::hex << color;
  }
}

}  // namespace
