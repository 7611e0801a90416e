// RoundRect and Rectangle: which pixels the shape covers, its outline, its fill, its clipping.
#include <gtest/gtest.h>

#include <cmath>

#include "image_comparison.h"
#include "image_context.h"
#include "platform.h"

namespace {

using gdi_testing::ImageContext;
using platform::gdi::PixelBuffer;
using testing_support::ImagesMatch;

// Painted pixels are recognised by differing from this value, so the pen and brush colours must
// never equal it, nor each other.
constexpr std::uint32_t BACKDROP = 0x0A0B0C;
// Each colour is written twice, as a COLORREF for GDI calls and as the 0xRRGGBB value found in the
// buffer; change both together. For the pen, 1, 2, 250 becomes 0x0102FA.
constexpr COLORREF BRUSH_COLOR = RGB(208, 22, 17);
constexpr std::uint32_t BRUSH_PIXEL = 0xD01611;
constexpr COLORREF PEN_COLOR = RGB(1, 2, 250);
constexpr std::uint32_t PEN_PIXEL = 0x0102FA;

// `right` and `bottom` are exclusive. The ellipse sizes are full diameters of the corner ellipse,
// not radii.
struct Shape {
  int left, top, right, bottom, ellipseWidth, ellipseHeight;
};

// How far inside the shape a pixel centre lies: positive inside, negative outside.
double Inside(const Shape& shape, int x, int y) {
  const double cx = x + 0.5;
  const double cy = y + 0.5;
  if (cx < shape.left || cx > shape.right || cy < shape.top || cy > shape.bottom) return -1;
  // Halving gives the radii, after limiting the ellipse to the shape. A 100 by 100 ellipse in a 30
  // by 10 shape yields a = 15 and b = 5. The limit also keeps the lower bound of each clamp below
  // from exceeding its upper one, which std::clamp requires.
  const double a = std::min(shape.ellipseWidth, shape.right - shape.left) / 2.0;
  const double b = std::min(shape.ellipseHeight, shape.bottom - shape.top) / 2.0;
  // (ex, ey) is the point nearest the pixel centre in the inner rectangle whose corners are the
  // centres of the corner ellipses.
  const double ex = std::clamp(cx, shape.left + a, shape.right - a);
  const double ey = std::clamp(cy, shape.top + b, shape.bottom - b);
  // If either coordinate was left unclamped, the pixel lies beside no corner curve and is plainly
  // inside. Testing a and b for zero also keeps square corners from dividing by zero.
  if (ex == cx || ey == cy || a == 0 || b == 0) return 1;
  const double u = (cx - ex) / a;
  const double v = (cy - ey) / b;
  // The ellipse equation gives 1 at the ellipse's centre, 0 on the curve and a negative value
  // beyond it, so only the sign and nearness to zero matter; it is not a distance in pixels. For
  // Circle, a = b = 20.5 with centre 50.5, so pixel (30, 30) has u = v = -0.976 and the result is
  // about -0.90: outside.
  return 1 - (u * u + v * v);
}

struct ShapeCase {
  const char* name;
  Shape shape;
};

void PrintTo(const ShapeCase& test, std::ostream* out) { *out << test.name; }

const ShapeCase SHAPES[] = {
    {"VerticalBoardLine", {152, 30, 168, 485, 10, 10}},
    {"HorizontalBoardLine", {0, 332, 480, 348, 10, 10}},
    {"SquareCorners", {20, 40, 140, 160, 0, 0}},
    {"Circle", {30, 30, 71, 71, 41, 41}},
    {"EllipseLargerThanShape", {100, 100, 130, 110, 100, 100}},
    {"WideFlatCorners", {10, 200, 200, 260, 60, 12}},
    {"OnePixelHigh", {5, 5, 40, 6, 10, 10}},
};

class RoundRectShape : public ::testing::TestWithParam<ShapeCase> {
 protected:
  // The previous pen and brush are put back after drawing, so TearDown can delete the fixture's
  // own objects, and a test may pass stock objects instead of them.
  void Draw(ImageContext& image, const Shape& s, HGDIOBJ pen, HGDIOBJ brush) {
    HGDIOBJ oldPen = SelectObject(image.dc(), pen);
    HGDIOBJ oldBrush = SelectObject(image.dc(), brush);
    ASSERT_TRUE(RoundRect(image.dc(), s.left, s.top, s.right, s.bottom, s.ellipseWidth, s.ellipseHeight));
    SelectObject(image.dc(), oldPen);
    SelectObject(image.dc(), oldBrush);
  }
  void SetUp() override {
    brush = CreateSolidBrush(BRUSH_COLOR);
    pen = CreatePen(PS_SOLID, 1, PEN_COLOR);
  }
  void TearDown() override {
    DeleteObject(brush);
    DeleteObject(pen);
  }
  HBRUSH brush{};
  HPEN pen{};
};

// A pixel is painted when its centre is in the shape; a painted pixel beside an unpainted one is
// the outline, in the pen's colour; the rest is the brush's.
TEST_P(RoundRectShape, CoversTheShapeOutlinedWithThePenAndFilledWithTheBrush) {
  const Shape s = GetParam().shape;
  ImageContext image(PixelBuffer(500, 500, BACKDROP));
  Draw(image, s, pen, brush);
  const PixelBuffer& drawn = image.pixels();
  // Positions off the image count as unpainted, so a shape touching the image's border, like
  // HorizontalBoardLine at x = 0, is expected to have its outline there.
  auto painted = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < drawn.width && y < drawn.height && drawn.at(x, y) != BACKDROP;
  };
  for (int y = 0; y < drawn.height; ++y) {
    for (int x = 0; x < drawn.width; ++x) {
      const double depth = Inside(s, x, y);
      // A centre exactly on the curve may go either way; the tolerance absorbs rounding in Inside.
      if (std::abs(depth) < 1e-9) continue;
      ASSERT_EQ(painted(x, y), depth > 0) << "pixel " << x << ", " << y;
      if (!painted(x, y)) continue;
      // Only the four direct neighbours count, not diagonals. They are read from the drawn image
      // rather than from Inside, so the outline follows whichever way a pixel on the curve was
      // decided. In OnePixelHigh each painted pixel has unpainted ones above and below, so all of
      // it is outline.
      const bool edge = !painted(x - 1, y) || !painted(x + 1, y) || !painted(x, y - 1) || !painted(x, y + 1);
      ASSERT_EQ(drawn.at(x, y), edge ? PEN_PIXEL : BRUSH_PIXEL) << "pixel " << x << ", " << y;
    }
  }
}

// Without a pen a rounded rectangle covers the pixels of the same region, as the outlined one
// does, all in the brush's colour.
TEST_P(RoundRectShape, WithoutAPenFillsTheWholeShapeWithTheBrush) {
  const Shape s = GetParam().shape;
  ImageContext outlined(PixelBuffer(500, 500, BACKDROP));
  ImageContext penless(PixelBuffer(500, 500, BACKDROP));
  Draw(outlined, s, pen, brush);
  Draw(penless, s, GetStockObject(NULL_PEN), brush);
  // The expectation comes from the outlined drawing with its pen pixels recoloured, so this checks
  // that coverage is equal; the test above is what checks the coverage itself.
  PixelBuffer expected = outlined.pixels();
  for (auto& pixel : expected.pixels)
    if (pixel == PEN_PIXEL) pixel = BRUSH_PIXEL;
  EXPECT_TRUE(ImagesMatch(penless.pixels(), expected));
}

TEST_P(RoundRectShape, WithoutABrushLeavesTheInsideAlone) {
  const Shape s = GetParam().shape;
  ImageContext filled(PixelBuffer(500, 500, BACKDROP));
  ImageContext hollow(PixelBuffer(500, 500, BACKDROP));
  Draw(filled, s, pen, brush);
  Draw(hollow, s, pen, GetStockObject(NULL_BRUSH));
  PixelBuffer expected = filled.pixels();
  for (auto& pixel : expected.pixels)
    if (pixel == BRUSH_PIXEL) pixel = BACKDROP;
  EXPECT_TRUE(ImagesMatch(hollow.pixels(), expected));
}

TEST_P(RoundRectShape, ClipsToTheImageLikeACropOfTheWholeShape) {
  const Shape s = GetParam().shape;
  // The shape's middle lands at (17, 11) of the 40 by 25 crop. VerticalBoardLine has its middle at
  // (160, 257), so the crop starts at (143, 246) and the shape is drawn from x = 9, y = -216,
  // running off both top and bottom.
  const int cropX = (s.left + s.right) / 2 - 17;
  const int cropY = (s.top + s.bottom) / 2 - 11;
  ImageContext whole(PixelBuffer(500, 500, BACKDROP));
  ImageContext crop(PixelBuffer(40, 25, BACKDROP));
  Draw(whole, s, pen, brush);
  Draw(crop, {s.left - cropX, s.top - cropY, s.right - cropX, s.bottom - cropY, s.ellipseWidth, s.ellipseHeight},
       pen, brush);
  PixelBuffer expected(40, 25, BACKDROP);
  // A crop can start above the whole image: OnePixelHigh gives cropY = -6, and those rows keep the
  // backdrop. No upper check is needed, as the listed shapes keep each crop well under 500.
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 40; ++x)
      if (cropX + x >= 0 && cropY + y >= 0) expected.at(x, y) = whole.pixels().at(cropX + x, cropY + y);
  EXPECT_TRUE(ImagesMatch(crop.pixels(), expected));
}

INSTANTIATE_TEST_SUITE_P(Shapes, RoundRectShape, ::testing::ValuesIn(SHAPES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rectangle, IsARoundRectWithSquareCornersInTheNewContextsBlackPenAndWhiteBrush) {
  ImageContext image(PixelBuffer(8, 6, BACKDROP));
  ASSERT_TRUE(Rectangle(image.dc(), 1, 1, 6, 5));
  // With right = 6 and bottom = 5 exclusive, the figure covers columns 1 to 5 and rows 1 to 4. '#'
  // is the pen's black, 'o' the brush's white and '.' the backdrop.
  const char* expected[] = {
      "........",
      ".#####..",
      ".#ooo#..",
      ".#ooo#..",
      ".#####..",
      "........",
  };
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      const char want = expected[y][x];
      const std::uint32_t pixel = want == '#' ? 0x000000 : want == 'o' ? 0xFFFFFF : BACKDROP;
      EXPECT_EQ(image.pixels().at(x, y), pixel) << "pixel " << x << ", " << y;
    }
  }
}

// Without a pen a rectangle is one pixel narrower and lower, as documented for it.
TEST(Rectangle, WithoutAPenIsFilledOnePixelNarrowerAndLower) {
  ImageContext image(PixelBuffer(8, 6, BACKDROP));
  SelectObject(image.dc(), GetStockObject(NULL_PEN));
  ASSERT_TRUE(Rectangle(image.dc(), 1, 1, 6, 5));
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The last filled column is 4 and the last row 3, where the outlined rectangle reaches 5 and
      // 4. RoundRect differs: without a pen it keeps its full coverage.
      const bool filled = x >= 1 && x < 5 && y >= 1 && y < 4;
      EXPECT_EQ(image.pixels().at(x, y), filled ? 0xFFFFFFu : BACKDROP) << "pixel " << x << ", " << y;
    }
  }
}

// A pen wider than one pixel is centred on the one-pixel outline: width / 2 of it lies outside
// the figure on the left and top, (width - 1) / 2 on the right and bottom.
struct WidePenCase {
  const char* name;
  Shape shape;
  int width;
};

void PrintTo(const WidePenCase& test, std::ostream* out) { *out << test.name; }

const WidePenCase WIDE_PENS[] = {
    {"ZeroIsOnePixel", {20, 30, 60, 50, 0, 0}, 0}, {"OnePixel", {20, 30, 60, 50, 0, 0}, 1},
    {"TwoPixels", {20, 30, 60, 50, 0, 0}, 2},      {"ThreePixels", {20, 30, 60, 50, 0, 0}, 3},
    {"Eight", {20, 30, 90, 80, 0, 0}, 8},          {"WiderThanTheFigureLeavesNoFill", {20, 30, 25, 34, 0, 0}, 6},
};

class WidePenRectangle : public ::testing::TestWithParam<WidePenCase> {};

TEST_P(WidePenRectangle, OutlinesABandOfThePensWidthCentredOnTheEdge) {
  const WidePenCase& test = GetParam();
  const Shape& s = test.shape;
  ImageContext image(PixelBuffer(120, 100, BACKDROP));
  HPEN pen = CreatePen(PS_SOLID, test.width, PEN_COLOR);
  HBRUSH brush = CreateSolidBrush(BRUSH_COLOR);
  HGDIOBJ oldPen = SelectObject(image.dc(), pen);
  HGDIOBJ oldBrush = SelectObject(image.dc(), brush);
  ASSERT_TRUE(Rectangle(image.dc(), s.left, s.top, s.right, s.bottom));
  // A pen created with width 0 draws one pixel wide, and the description read back below must
  // report 1 as well.
  const int width = std::max(test.width, 1);
  // Integer division puts the odd pixel of an even width on the left and top. Width 8 on {20, 30,
  // 90, 80} reaches 4 out there and 3 on the other sides, giving an outer box of 16, 26, 93, 83
  // and an inner one of 24, 34, 85, 75.
  const RECT outer{s.left - width / 2, s.top - width / 2, s.right + (width - 1) / 2, s.bottom + (width - 1) / 2};
  // A pen wider than the figure turns this inside out: width 6 on {20, 30, 25, 34} gives left 23
  // and right 21, so no pixel is in it and the whole outer box is pen.
  const RECT inner{outer.left + width, outer.top + width, outer.right - width, outer.bottom - width};
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 120; ++x) {
      const bool inOuter = x >= outer.left && x < outer.right && y >= outer.top && y < outer.bottom;
      const bool inInner = x >= inner.left && x < inner.right && y >= inner.top && y < inner.bottom;
      // The inner box is tested first because its pixels lie in the outer one too.
      const std::uint32_t expected = inInner ? BRUSH_PIXEL : inOuter ? PEN_PIXEL : BACKDROP;
      ASSERT_EQ(image.pixels().at(x, y), expected) << "pixel " << x << ", " << y;
    }
  }
  LOGPEN description{};
  ASSERT_EQ(GetObjectW(pen, sizeof description, &description), static_cast<int>(sizeof description));
  EXPECT_EQ(description.lopnWidth.x, width);
  SelectObject(image.dc(), oldPen);
  SelectObject(image.dc(), oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

INSTANTIATE_TEST_SUITE_P(Widths, WidePenRectangle, ::testing::ValuesIn(WIDE_PENS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WidePenRoundRect, ReachesAsFarOutAsTheRectanglesAndKeepsItsWidthAlongTheSides) {
  constexpr int width = 5;
  const Shape s{40, 30, 100, 90, 20, 20};
  ImageContext image(PixelBuffer(140, 120, BACKDROP));
  HPEN pen = CreatePen(PS_SOLID, width, PEN_COLOR);
  HBRUSH brush = CreateSolidBrush(BRUSH_COLOR);
  HGDIOBJ oldPen = SelectObject(image.dc(), pen);
  HGDIOBJ oldBrush = SelectObject(image.dc(), brush);
  ASSERT_TRUE(RoundRect(image.dc(), s.left, s.top, s.right, s.bottom, s.ellipseWidth, s.ellipseHeight));
  const PixelBuffer& drawn = image.pixels();
  // The box starts inverted, so the first painted pixel sets all four sides. Adding 1 below makes
  // right and bottom exclusive, like those of the shape; the result should be 38, 28, 102, 92.
  int left = 140, top = 120, right = 0, bottom = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 140; ++x)
      if (drawn.at(x, y) != BACKDROP) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
      }
  EXPECT_EQ(left, s.left - width / 2);
  EXPECT_EQ(top, s.top - width / 2);
  EXPECT_EQ(right, s.right + (width - 1) / 2);
  EXPECT_EQ(bottom, s.bottom + (width - 1) / 2);
  // Row 60 is far from the rounded corners, so the band there is straight: pen in columns 38 to 42
  // and 97 to 101, with brush starting right beside it at 43 and 96.
  const int middle = (s.top + s.bottom) / 2;
  for (int x = left; x < left + width; ++x) EXPECT_EQ(drawn.at(x, middle), PEN_PIXEL) << "column " << x;
  EXPECT_EQ(drawn.at(left + width, middle), BRUSH_PIXEL);
  for (int x = right - width; x < right; ++x) EXPECT_EQ(drawn.at(x, middle), PEN_PIXEL) << "column " << x;
  EXPECT_EQ(drawn.at(right - width - 1, middle), BRUSH_PIXEL);
  // The corners are still round: the pixel at the corner of the bounding box stays outside.
  EXPECT_EQ(drawn.at(left, top), BACKDROP);
  SelectObject(image.dc(), oldPen);
  SelectObject(image.dc(), oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

TEST(FillRect, FillsTheRectangleClippedToTheImage) {
  ImageContext image(PixelBuffer(6, 4, BACKDROP));
  HBRUSH brush = CreateSolidBrush(BRUSH_COLOR);
  // The rectangle overhangs the image on the left and bottom, leaving columns 0 to 3 and rows 1 to
  // 3. FillRect draws no outline and uses the brush it is given, so nothing is selected into the
  // context.
  const RECT rect{-2, 1, 4, 9};
  ASSERT_TRUE(FillRect(image.dc(), &rect, brush));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(image.pixels().at(x, y), (x < 4 && y >= 1) ? BRUSH_PIXEL : BACKDROP) << x << ", " << y;
  DeleteObject(brush);
}

}  // namespace
