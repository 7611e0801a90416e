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

constexpr std::uint32_t BACKDROP = 0x0A0B0C;
constexpr COLORREF BRUSH_COLOR = RGB(208, 22, 17);
constexpr std::uint32_t BRUSH_PIXEL = 0xD01611;
constexpr COLORREF PEN_COLOR = RGB(1, 2, 250);
constexpr std::uint32_t PEN_PIXEL = 0x0102FA;

struct Shape {
  int left, top, right, bottom, ellipseWidth, ellipseHeight;
};

// How far inside the shape a pixel centre lies: positive inside, negative outside.
double Inside(const Shape& shape, int x, int y) {
  const double cx = x + 0.5;
  const double cy = y + 0.5;
  if (cx < shape.left || cx > shape.right || cy < shape.top || cy > shape.bottom) return -1;
  const double a = std::min(shape.ellipseWidth, shape.right - shape.left) / 2.0;
  const double b = std::min(shape.ellipseHeight, shape.bottom - shape.top) / 2.0;
  const double ex = std::clamp(cx, shape.left + a, shape.right - a);
  const double ey = std::clamp(cy, shape.top + b, shape.bottom - b);
  if (ex == cx || ey == cy || a == 0 || b == 0) return 1;
  const double u = (cx - ex) / a;
  const double v = (cy - ey) / b;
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
  auto painted = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < drawn.width && y < drawn.height && drawn.at(x, y) != BACKDROP;
  };
  for (int y = 0; y < drawn.height; ++y) {
    for (int x = 0; x < drawn.width; ++x) {
      const double depth = Inside(s, x, y);
      if (std::abs(depth) < 1e-9) continue;
      ASSERT_EQ(painted(x, y), depth > 0) << "pixel " << x << ", " << y;
      if (!painted(x, y)) continue;
      const bool edge = !painted(x - 1, y) || !painted(x + 1, y) || !painted(x, y - 1) || !painted(x, y + 1);
      ASSERT_EQ(drawn.at(x, y), edge ? PEN_PIXEL : BRUSH_PIXEL) << "pixel " << x << ", " << y;
    }
  }
}

TEST_P(RoundRectShape, WithoutAPenIsFilledOnePixelSmaller) {
  const Shape s = GetParam().shape;
  ImageContext image(PixelBuffer(500, 500, BACKDROP));
  Draw(image, s, GetStockObject(NULL_PEN), brush);
  const Shape smaller{s.left, s.top, s.right - 1, s.bottom - 1, s.ellipseWidth, s.ellipseHeight};
  for (int y = 0; y < 500; ++y) {
    for (int x = 0; x < 500; ++x) {
      const double depth = Inside(smaller, x, y);
      if (std::abs(depth) < 1e-9) continue;
      ASSERT_EQ(image.pixels().at(x, y), depth > 0 ? BRUSH_PIXEL : BACKDROP) << "pixel " << x << ", " << y;
    }
  }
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
  const int cropX = (s.left + s.right) / 2 - 17;
  const int cropY = (s.top + s.bottom) / 2 - 11;
  ImageContext whole(PixelBuffer(500, 500, BACKDROP));
  ImageContext crop(PixelBuffer(40, 25, BACKDROP));
  Draw(whole, s, pen, brush);
  Draw(crop, {s.left - cropX, s.top - cropY, s.right - cropX, s.bottom - cropY, s.ellipseWidth, s.ellipseHeight},
       pen, brush);
  PixelBuffer expected(40, 25, BACKDROP);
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

TEST(FillRect, FillsTheRectangleClippedToTheImage) {
  ImageContext image(PixelBuffer(6, 4, BACKDROP));
  HBRUSH brush = CreateSolidBrush(BRUSH_COLOR);
  const RECT rect{-2, 1, 4, 9};
  ASSERT_TRUE(FillRect(image.dc(), &rect, brush));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(image.pixels().at(x, y), (x < 4 && y >= 1) ? BRUSH_PIXEL : BACKDROP) << x << ", " << y;
  DeleteObject(brush);
}

}  // namespace
