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

// This differs from the pen, the brush, black and white, which lets the tests read a pixel that is
// not BACKDROP as painted.
constexpr std::uint32_t BACKDROP = 0x0A0B0C;
constexpr COLORREF BRUSH_COLOR = RGB(208, 22, 17);
// A COLORREF keeps red in its low byte while the image holds 0xRRGGBB, so the colour is written
// twice: 208, 22, 17 is 0xD0, 0x16, 0x11. The two constants must change together; the unequal
// channels make swapped red and blue show up.
constexpr std::uint32_t BRUSH_PIXEL = 0xD01611;
constexpr COLORREF PEN_COLOR = RGB(1, 2, 250);
constexpr std::uint32_t PEN_PIXEL = 0x0102FA;

// As in GDI, right and bottom lie just outside the shape, and the ellipse sizes are whole widths
// and heights, not radii: an ellipse of 10 rounds about 5 pixels at a corner.
struct Shape {
  int left, top, right, bottom, ellipseWidth, ellipseHeight;
};

struct ShapeCase {
  const char* name;
  Shape shape;
};

void PrintTo(const ShapeCase& test, std::ostream* out) { *out << test.name; }

// The shapes must fit in the 500 by 500 images, since the first test wants paint in each of their
// rows. HorizontalBoardLine starts at column 0, so its outline lies on the image's edge; Circle's
// ellipse is as large as its 41-pixel box, which leaves no straight side; OnePixelHigh is outline
// only, because a single row has nothing painted above or below it.
const ShapeCase SHAPES[] = {
    {"VerticalBoardLine", {152, 30, 168, 485, 10, 10}},
    {"HorizontalBoardLine", {0, 332, 480, 348, 10, 10}},
    {"Circle", {30, 30, 71, 71, 41, 41}},
    {"EllipseLargerThanShape", {100, 100, 130, 110, 100, 100}},
    {"WideFlatCorners", {10, 200, 200, 260, 60, 12}},
    {"OnePixelHigh", {5, 5, 40, 6, 10, 10}},
};

class RoundRectShape : public ::testing::TestWithParam<ShapeCase> {
 protected:
  // The old objects go back after the one call, so the fixture's pen and brush are in no context
  // when TearDown deletes them. A failed ASSERT_TRUE returns from Draw alone; the calling test
  // carries on and compares whatever was drawn.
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

// The shape fills its rectangle's rows, each a run as wide as the one beside it towards the middle
// or narrower, the same mirrored left to right and top to bottom; a painted pixel beside an
// unpainted one is the outline, in the pen's colour; the rest is the brush's. (The corners' exact
// pixels are checked against the reference rows.)
TEST_P(RoundRectShape, CoversTheShapeOutlinedWithThePenAndFilledWithTheBrush) {
  const Shape s = GetParam().shape;
  ImageContext image(PixelBuffer(500, 500, BACKDROP));
  Draw(image, s, pen, brush);
  const PixelBuffer& drawn = image.pixels();
  // Places outside the image count as unpainted, so the neighbour checks below need no bounds of
  // their own and a shape touching column 0 still has an edge there.
  auto painted = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < drawn.width && y < drawn.height && drawn.at(x, y) != BACKDROP;
  };
  int previousWidth = 0;
  for (int y = 0; y < drawn.height; ++y) {
    int width = 0;
    for (int x = 0; x < drawn.width; ++x) {
      const bool inRectangle = x >= s.left && x < s.right && y >= s.top && y < s.bottom;
      if (!inRectangle) {
        ASSERT_FALSE(painted(x, y)) << "pixel " << x << ", " << y;
      }
      if (!painted(x, y)) continue;
      ++width;
      // The 1 is taken off because right is outside the shape: for VerticalBoardLine column 152
      // pairs with 152 + 168 - 1 - 152 = 167, its last column. The rows pair the same way with top
      // and bottom.
      ASSERT_TRUE(painted(s.left + s.right - 1 - x, y)) << "mirror of pixel " << x << ", " << y;
      ASSERT_TRUE(painted(x, s.top + s.bottom - 1 - y)) << "mirror of pixel " << x << ", " << y;
      // Only the four direct neighbours decide. A pixel that touches the backdrop just diagonally
      // is expected in the brush's colour, which keeps the outline thin on the curves.
      const bool edge = !painted(x - 1, y) || !painted(x + 1, y) || !painted(x, y - 1) || !painted(x, y + 1);
      ASSERT_EQ(drawn.at(x, y), edge ? PEN_PIXEL : BRUSH_PIXEL) << "pixel " << x << ", " << y;
    }
    // Rows above and below the shape were already checked pixel by pixel to be unpainted, and
    // their width of 0 would fail the next check.
    if (y < s.top || y >= s.bottom) continue;
    ASSERT_GT(width, 0) << "row " << y;
    // Widths may only grow down to the middle row; below it they shrink, which the mirror check
    // covers. For Circle that row is (30 + 71 - 1) / 2 = 50, with 20 rows on either side.
    if (y <= (s.top + s.bottom - 1) / 2) {
      ASSERT_GE(width, previousWidth) << "row " << y;
    }
    previousWidth = width;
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
  // The expected picture is the outlined one with its pen pixels recoloured. This works because
  // pen and brush have different colours, and it also shows that RoundRect keeps its last column
  // and row without a pen.
  PixelBuffer expected = outlined.pixels();
  for (auto& pixel : expected.pixels)
    if (pixel == PEN_PIXEL) pixel = BRUSH_PIXEL;
  EXPECT_TRUE(ImagesMatch(penless.pixels(), expected));
}

// The expected picture is the filled one with the brush pixels turned back into backdrop, so the
// outline has to stay exactly where it was and the null brush may not paint at all.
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
  // The 40 by 25 window is laid near the shape's middle, so that the shape runs over its edges.
  // For VerticalBoardLine it starts at 160 - 17 = 143 and 257 - 11 = 246; the shape then spans
  // rows -216 to 239 of the small image, with both round ends cut off.
  const int cropX = (s.left + s.right) / 2 - 17;
  const int cropY = (s.top + s.bottom) / 2 - 11;
  ImageContext whole(PixelBuffer(500, 500, BACKDROP));
  ImageContext crop(PixelBuffer(40, 25, BACKDROP));
  Draw(whole, s, pen, brush);
  Draw(crop, {s.left - cropX, s.top - cropY, s.right - cropX, s.bottom - cropY, s.ellipseWidth, s.ellipseHeight},
       pen, brush);
  PixelBuffer expected(40, 25, BACKDROP);
  // For OnePixelHigh cropY is 5 - 11 = -6, so the first six rows of the window have no pixel in
  // the whole image and stay backdrop. No upper check is needed while the shapes' middles lie this
  // far inside the 500 pixels.
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 40; ++x)
      if (cropX + x >= 0 && cropY + y >= 0) expected.at(x, y) = whole.pixels().at(cropX + x, cropY + y);
  EXPECT_TRUE(ImagesMatch(crop.pixels(), expected));
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits, without spaces or signs.
INSTANTIATE_TEST_SUITE_P(Shapes, RoundRectShape, ::testing::ValuesIn(SHAPES),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing is selected first, so this rests on the black pen and white brush that a new device
// context starts with.
TEST(Rectangle, IsARoundRectWithSquareCornersInTheNewContextsBlackPenAndWhiteBrush) {
  ImageContext image(PixelBuffer(8, 6, BACKDROP));
  ASSERT_TRUE(Rectangle(image.dc(), 1, 1, 6, 5));
  // One string stands for a row and one character for a pixel. The outline ends in column 5 and
  // row 4, because right 6 and bottom 5 are outside the figure.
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
      // The same call with a pen covers columns 1 to 5 and rows 1 to 4; without one the last of
      // each is lost, leaving 4 by 3 pixels.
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
  // This is the width handed to CreatePen, so it can be 0, which draws as one pixel.
  int width;
};

void PrintTo(const WidePenCase& test, std::ostream* out) { *out << test.name; }

// In the last case a six-pixel pen goes round a figure of 5 by 4. The band then covers columns 17
// to 26 and rows 27 to 35, and its two sides meet, so no brush pixel may appear.
const WidePenCase WIDE_PENS[] = {
    {"ZeroIsOnePixel", {20, 30, 60, 50, 0, 0}, 0}, {"OnePixel", {20, 30, 60, 50, 0, 0}, 1},
    {"TwoPixels", {20, 30, 60, 50, 0, 0}, 2},      {"ThreePixels", {20, 30, 60, 50, 0, 0}, 3},
    {"Four", {20, 30, 60, 50, 0, 0}, 4},           {"Eight", {20, 30, 90, 80, 0, 0}, 8},
    {"WiderThanTheFigureLeavesNoFill", {20, 30, 25, 34, 0, 0}, 6},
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
  // A pen of width 0 draws like one of width 1, so the geometry is worked out with 1. The check of
  // GetObjectW further down still uses test.width, since the pen has to report the 0.
  const int width = std::max(test.width, 1);
  // For a width of 4 on {20, 30, 60, 50} the outer edge is {18, 28, 61, 51} and the inner one {22,
  // 32, 57, 47}: two pixels outside on the left and top, one on the right and bottom.
  const RECT outer{s.left - width / 2, s.top - width / 2, s.right + (width - 1) / 2, s.bottom + (width - 1) / 2};
  // When the pen is wider than the figure this comes out inverted, with left 23 and right 21 in
  // the last case. The range test for inInner is then false everywhere, which is the wanted
  // answer.
  const RECT inner{outer.left + width, outer.top + width, outer.right - width, outer.bottom - width};
  // Within `width` of a corner of the band the pen's round join decides; from four pixels wide
  // it leaves each outer corner pixel out, and never reaches the inside.
  const auto inCornerSquare = [&](int x, int y) {
    const bool nearSide = x < outer.left + width || x >= outer.right - width;
    const bool nearEnd = y < outer.top + width || y >= outer.bottom - width;
    return nearSide && nearEnd && (x < inner.left || x >= inner.right) && (y < inner.top || y >= inner.bottom);
  };
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 120; ++x) {
      const bool inOuter = x >= outer.left && x < outer.right && y >= outer.top && y < outer.bottom;
      const bool inInner = x >= inner.left && x < inner.right && y >= inner.top && y < inner.bottom;
      const std::uint32_t expected = inInner ? BRUSH_PIXEL : inOuter ? PEN_PIXEL : BACKDROP;
      if (inCornerSquare(x, y)) {
        // How the round join shapes a corner is left open here; the fill must merely stay out of
        // it. The exact pixels at the corner's tip are checked after the loop.
        ASSERT_NE(image.pixels().at(x, y), BRUSH_PIXEL) << "pixel " << x << ", " << y;
        continue;
      }
      ASSERT_EQ(image.pixels().at(x, y), expected) << "pixel " << x << ", " << y;
    }
  }
  const std::uint32_t outerCorner = width >= 4 ? BACKDROP : PEN_PIXEL;
  EXPECT_EQ(image.pixels().at(outer.left, outer.top), outerCorner);
  EXPECT_EQ(image.pixels().at(outer.right - 1, outer.top), outerCorner);
  EXPECT_EQ(image.pixels().at(outer.left, outer.bottom - 1), outerCorner);
  EXPECT_EQ(image.pixels().at(outer.right - 1, outer.bottom - 1), outerCorner);
  // With a width of 1 the pixel one in from the corner already belongs to the fill, so this holds
  // only from 2 up.
  if (width >= 2) {
    EXPECT_EQ(image.pixels().at(outer.left + 1, outer.top + 1), PEN_PIXEL) << "one in, the join covers it";
  }
  LOGPEN description{};
  ASSERT_EQ(GetObjectW(pen, sizeof description, &description), static_cast<int>(sizeof description));
  EXPECT_EQ(description.lopnWidth.x, test.width) << "a pen says the width it was made with";
  // The context has to let go of the pen and brush before they are deleted, as GDI does not allow
  // deleting an object that is selected.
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
  // The box starts inside out, so the first painted pixel sets all four sides. right and bottom
  // end one past the last painted pixel, to compare with the shape's own. A width of 5 should give
  // 38, 28, 102, 92.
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
  // Row 60 is well away from the corner curves, which reach about 10 pixels from the top and
  // bottom, so the band has its plain width here: columns 38 to 42 and 97 to 101, with fill
  // starting at 43 and ending at 96.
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

// Inside a wider pen the fill follows the outline's inner edge: it is the rounded rectangle the
// pen's width in from the outline's outer edge, whose ellipse is smaller by the pen on each side,
// as a null pen fills it (the outer edge reaches width / 2 out, its ellipse width - 1 larger).
struct WideRoundRectCase {
  const char* name;
  // The one ellipse value serves as both width and height of the corner ellipse.
  int width, ellipse;
};

void PrintTo(const WideRoundRectCase& test, std::ostream* out) { *out << test.name; }

class WidePenRoundRectFill : public ::testing::TestWithParam<WideRoundRectCase> {};

TEST_P(WidePenRoundRectFill, FollowsTheInnerEdgeOfTheOutline) {
  const WideRoundRectCase& test = GetParam();
  // The outer edge is worked out as for the wide rectangles. A width of 5 gives 8, 8, 62, 52, and
  // the inner rectangle drawn below is 13, 13, 57, 47.
  const int width = test.width, outerLeft = 10 - width / 2, outerTop = 10 - width / 2;
  const int outerRight = 60 + (width - 1) / 2, outerBottom = 50 + (width - 1) / 2;
  ImageContext outlined(PixelBuffer(80, 80, BACKDROP));
  ImageContext inside(PixelBuffer(80, 80, BACKDROP));
  HPEN pen = CreatePen(PS_SOLID, width, PEN_COLOR);
  HBRUSH brush = CreateSolidBrush(BRUSH_COLOR);
  SelectObject(outlined.dc(), pen);
  SelectObject(outlined.dc(), brush);
  ASSERT_TRUE(RoundRect(outlined.dc(), 10, 10, 60, 50, test.ellipse, test.ellipse));
  // RoundRect without a pen fills its full rectangle, so the inner edge can be passed as it is,
  // with no extra column or row to make up for.
  SelectObject(inside.dc(), GetStockObject(NULL_PEN));
  SelectObject(inside.dc(), brush);
  // The outer ellipse is width - 1 larger than the given one, and the inner loses the pen's width
  // on both sides: for a width of 5 and an ellipse of 20 that is 20 + 4 - 10 = 14.
  const int innerEllipse = test.ellipse + width - 1 - 2 * width;
  ASSERT_TRUE(RoundRect(inside.dc(), outerLeft + width, outerTop + width, outerRight - width, outerBottom - width,
                        innerEllipse, innerEllipse));
  PixelBuffer fill = outlined.pixels();
  for (auto& pixel : fill.pixels)
    if (pixel == PEN_PIXEL) pixel = BACKDROP;
  EXPECT_TRUE(ImagesMatch(fill, inside.pixels()));
  // Row 30 is halfway down the figure, clear of the curves, so the step from pen to brush falls
  // exactly one pen's width in from the outer edge.
  EXPECT_EQ(outlined.pixels().at(outerLeft + width, 30), BRUSH_PIXEL) << "the sides are the pen's width";
  EXPECT_EQ(outlined.pixels().at(outerLeft + width - 1, 30), PEN_PIXEL);
  // Stock objects take the place of the pen and brush so that these can be deleted. The second
  // context never held the pen, so there only the brush is replaced.
  SelectObject(outlined.dc(), GetStockObject(BLACK_PEN));
  SelectObject(outlined.dc(), GetStockObject(WHITE_BRUSH));
  SelectObject(inside.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(pen);
  DeleteObject(brush);
}

INSTANTIATE_TEST_SUITE_P(Widths, WidePenRoundRectFill,
                         ::testing::Values(WideRoundRectCase{"TwoPixelsRoundTen", 2, 10},
                                           WideRoundRectCase{"ThreePixelsRoundTen", 3, 10},
                                           WideRoundRectCase{"ThreePixelsRoundTwenty", 3, 20},
                                           WideRoundRectCase{"FivePixelsRoundTwenty", 5, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// An ellipse with a side of two pixels or less (or 0, or its negative) draws the rectangle, with
// the pen and without it, where Rectangle's null-pen fill is one pixel narrower and lower.
struct SquareCornerCase {
  const char* name;
  int ellipseWidth, ellipseHeight;
};

void PrintTo(const SquareCornerCase& test, std::ostream* out) { *out << test.name; }

class SmallEllipse : public ::testing::TestWithParam<SquareCornerCase> {};

// Both calls get the same rectangle and pen, so the pictures must agree in the null-pen case too:
// there the small-ellipse RoundRect loses its last column and row like Rectangle, covering columns
// 5 to 33 and rows 4 to 24.
TEST_P(SmallEllipse, DrawsTheRectangle) {
  for (HGDIOBJ pen : {GetStockObject(BLACK_PEN), GetStockObject(NULL_PEN)}) {
    ImageContext rounded(PixelBuffer(40, 30, BACKDROP));
    ImageContext square(PixelBuffer(40, 30, BACKDROP));
    SelectObject(rounded.dc(), pen);
    SelectObject(square.dc(), pen);
    ASSERT_TRUE(RoundRect(rounded.dc(), 5, 4, 35, 26, GetParam().ellipseWidth, GetParam().ellipseHeight));
    ASSERT_TRUE(Rectangle(square.dc(), 5, 4, 35, 26));
    EXPECT_TRUE(ImagesMatch(rounded.pixels(), square.pixels())) << (pen == GetStockObject(NULL_PEN) ? "null pen" : "pen");
    EXPECT_EQ(rounded.pixels().at(5, 4), square.pixels().at(5, 4)) << "the corner is square";
    SelectObject(rounded.dc(), GetStockObject(BLACK_PEN));
    SelectObject(square.dc(), GetStockObject(BLACK_PEN));
  }
}

// TwentyByTwo and TwoByTwenty show that one small side is enough to make the corners square,
// however large the other is.
INSTANTIATE_TEST_SUITE_P(Ellipses, SmallEllipse,
                         ::testing::Values(SquareCornerCase{"Zero", 0, 0}, SquareCornerCase{"One", 1, 1},
                                           SquareCornerCase{"Two", 2, 2}, SquareCornerCase{"TwentyByTwo", 20, 2},
                                           SquareCornerCase{"TwoByTwenty", 2, 20},
                                           SquareCornerCase{"NegativeTwo", -2, -2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FillRect, FillsTheRectangleClippedToTheImage) {
  ImageContext image(PixelBuffer(6, 4, BACKDROP));
  HBRUSH brush = CreateSolidBrush(BRUSH_COLOR);
  // The rectangle sticks out on the left and at the bottom; what remains in the image is columns 0
  // to 3 and rows 1 to 3. The brush is passed and never selected, so it can be deleted without
  // putting another back.
  const RECT rect{-2, 1, 4, 9};
  ASSERT_TRUE(FillRect(image.dc(), &rect, brush));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(image.pixels().at(x, y), (x < 4 && y >= 1) ? BRUSH_PIXEL : BACKDROP) << x << ", " << y;
  DeleteObject(brush);
}

}  // namespace
