// GetPixel, SetPixel and PatBlt: single pixels and brush rectangles, clipped to the image.
#include <gtest/gtest.h>

#include "image_comparison.h"
#include "image_context.h"
#include "platform.h"

namespace {

using gdi_testing::ImageContext;
using platform::gdi::PixelBuffer;
using testing_support::ImagesMatch;

// Buffer pixels hold red in the high colour byte (0xRRGGBB), while a COLORREF holds it in the low
// one. RGB(1, 2, 3) is therefore 0x030201 as a COLORREF but 0x010203 in a PixelBuffer, so
// expectations on returned values and on stored pixels are written differently.
constexpr std::uint32_t BACKDROP = 0x0A0B0C;

// `inside` is the expected verdict for the 6 by 4 image the test builds: x from 0 to 5 and y from
// 0 to 3.
struct PointCase {
  const char* name;
  int x, y;
  bool inside;
};

void PrintTo(const PointCase& test, std::ostream* out) { *out << test.name; }

class PixelAccess : public ::testing::TestWithParam<PointCase> {};

TEST_P(PixelAccess, ReadsAndWritesOnlyInsideTheImage) {
  const PointCase& test = GetParam();
  ImageContext image(gdi_testing::Pattern(6, 4, 7));
  const PixelBuffer before = image.pixels();
  const COLORREF set = SetPixel(image.dc(), test.x, test.y, RGB(1, 2, 3));
  if (!test.inside) {
    EXPECT_EQ(set, CLR_INVALID);
    EXPECT_EQ(GetPixel(image.dc(), test.x, test.y), CLR_INVALID);
    // The whole image is compared, not just one pixel, so a write at x = 6 that landed somewhere
    // else in the buffer would also fail.
    EXPECT_TRUE(ImagesMatch(image.pixels(), before));
    return;
  }
  EXPECT_EQ(set, RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(image.dc(), test.x, test.y), RGB(1, 2, 3));
  PixelBuffer expected = before;
  expected.at(test.x, test.y) = 0x010203;
  EXPECT_TRUE(ImagesMatch(image.pixels(), expected));
}

// (5, 3) is the last pixel in the image, and 6 and 4 are the first coordinates past it, so an
// off-by-one in either bound fails a case.
INSTANTIATE_TEST_SUITE_P(Points, PixelAccess,
                         ::testing::Values(PointCase{"TopLeft", 0, 0, true}, PointCase{"BottomRight", 5, 3, true},
                                           PointCase{"Inside", 2, 1, true}, PointCase{"RightEdge", 6, 0, false},
                                           PointCase{"BottomEdge", 0, 4, false}, PointCase{"Negative", -1, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PixelAccess, RefusesADeadContext) {
  HDC dc = CreateCompatibleDC(nullptr);
  DeleteDC(dc);
  // `dc` still holds the old handle value after DeleteDC; both calls have to recognise it as dead
  // and answer CLR_INVALID.
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
  EXPECT_EQ(SetPixel(dc, 0, 0, 0), CLR_INVALID);
}

struct PatternCase {
  const char* name;
  int x, y, width, height;
  DWORD rop;
};

void PrintTo(const PatternCase& test, std::ostream* out) { *out << test.name; }

class PatternBlit : public ::testing::TestWithParam<PatternCase> {};

// Each pixel of the rectangle (a negative side reaching left or up from the point) that lies in
// the image takes the brush, black or white, or is inverted; nothing else changes.
TEST_P(PatternBlit, FillsTheRectangleByTheOperation) {
  const PatternCase& test = GetParam();
  ImageContext image(gdi_testing::Pattern(10, 8, 3));
  const PixelBuffer before = image.pixels();
  // 208, 22, 17 is D0, 16, 11 in hex, which is the 0xD01611 expected below for PATCOPY.
  HBRUSH brush = CreateSolidBrush(RGB(208, 22, 17));
  HGDIOBJ original = SelectObject(image.dc(), brush);
  ASSERT_TRUE(PatBlt(image.dc(), test.x, test.y, test.width, test.height, test.rop));
  // Sorting the two ends turns a negative side into an ordinary half-open range: x = 7 with width
  // -4 gives columns 3 to 6, and y = 6 with height -3 gives rows 3 to 5.
  const int left = std::min(test.x, test.x + test.width), right = std::max(test.x, test.x + test.width);
  const int top = std::min(test.y, test.y + test.height), bottom = std::max(test.y, test.y + test.height);
  PixelBuffer expected = before;
  // The limits are the 10 by 8 image. ClippedAtEveryEdge spans -3 to 17 and -2 to 13, so it fills
  // the whole image; Empty has left equal to right, so no pixel changes, yet PatBlt must still
  // succeed.
  for (int y = std::max(top, 0); y < std::min(bottom, 8); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, 10); ++x) {
      std::uint32_t& pixel = expected.at(x, y);
      if (test.rop == PATCOPY) pixel = 0xD01611;
      if (test.rop == BLACKNESS) pixel = 0x000000;
      if (test.rop == WHITENESS) pixel = 0xFFFFFF;
      if (test.rop == DSTINVERT) pixel ^= 0xFFFFFF;
    }
  }
  EXPECT_TRUE(ImagesMatch(image.pixels(), expected));
  // The brush is taken out of the context before it is deleted, since GDI objects must not be
  // deleted while selected.
  SelectObject(image.dc(), original);
  DeleteObject(brush);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, PatternBlit,
    ::testing::Values(PatternCase{"Brush", 2, 1, 5, 3, PATCOPY}, PatternCase{"Black", 0, 0, 10, 8, BLACKNESS},
                      PatternCase{"White", 3, 3, 1, 1, WHITENESS}, PatternCase{"Invert", 1, 2, 6, 4, DSTINVERT},
                      PatternCase{"NegativeSidesReachBack", 7, 6, -4, -3, PATCOPY},
                      PatternCase{"ClippedAtEveryEdge", -3, -2, 20, 15, PATCOPY},
                      PatternCase{"Empty", 4, 4, 0, 3, WHITENESS}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PatternBlit, RefusesOperationsItDoesNotKnowAndLeavesAHollowBrushAlone) {
  ImageContext image(PixelBuffer(4, 4, BACKDROP));
  // Clearing the last error first ensures that the code read below was set by this PatBlt. SRCCOPY
  // needs a source image, which PatBlt does not have.
  SetLastError(0);
  EXPECT_FALSE(PatBlt(image.dc(), 0, 0, 4, 4, SRCCOPY));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  SelectObject(image.dc(), GetStockObject(NULL_BRUSH));
  EXPECT_TRUE(PatBlt(image.dc(), 0, 0, 4, 4, PATCOPY));
  // One comparison covers both calls: neither the refused SRCCOPY nor the successful fill with the
  // hollow brush may touch a pixel.
  EXPECT_TRUE(ImagesMatch(image.pixels(), PixelBuffer(4, 4, BACKDROP)));
}

}  // namespace
