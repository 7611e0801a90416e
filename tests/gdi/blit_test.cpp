// Blits pixel for pixel: copies, stretches, colour keys, clipping at every edge, overlaps.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <random>
#include <sstream>

#include "image_comparison.h"
#include "image_context.h"
#include "platform.h"

namespace {

using gdi_testing::Blit;
using gdi_testing::ImageContext;
using gdi_testing::Pattern;
using gdi_testing::ReferenceBlit;
using platform::gdi::PixelBuffer;
using testing_support::ImagesMatch;

// Compares the three blit calls with a slow reference that works pixel by pixel, and with each
// other where two calls must agree. A test typically fills a source image with a pattern and the
// destination with one flat colour, copies the destination as the expected picture, lets the
// reference draw into that copy, then makes the real call and compares whole images, so stray
// writes count as errors too. The expected picture has to be taken before the call. Mirrored
// stretches have a small reference of their own, and the last test repeats the comparison with
// random rectangles.
constexpr std::uint32_t BACKDROP = 0x0A0B0C;

// The random test makes a Call from a number between 0 and 2, so the values have to stay
// consecutive from 0, and a new one needs that range widened.
enum class Call { BitBlt, StretchBlt, TransparentImage };

// GoogleTest prints Call parameters with this, and OverlapName builds test names from it, so the
// texts must be valid in a test name.
void PrintTo(Call call, std::ostream* out) {
  *out << (call == Call::BitBlt ? "BitBlt" : call == Call::StretchBlt ? "StretchBlt" : "TransparentImage");
}

// Lets one Blit describe any of the three calls. BitBlt takes no source size, so that part of the
// blit is dropped for it, and the key matters to TransparentImage alone.
BOOL RunCall(Call call, HDC destination, HDC source, const Blit& blit, COLORREF key) {
  switch (call) {
    case Call::BitBlt:
      return BitBlt(destination, blit.x, blit.y, blit.width, blit.height, source, blit.sourceX, blit.sourceY,
                    SRCCOPY);
    case Call::StretchBlt:
      return StretchBlt(destination, blit.x, blit.y, blit.width, blit.height, source, blit.sourceX,
                        blit.sourceY, blit.sourceWidth, blit.sourceHeight, SRCCOPY);
    case Call::TransparentImage:
      return TransparentImage(destination, blit.x, blit.y, blit.width, blit.height, source, blit.sourceX,
                              blit.sourceY, blit.sourceWidth, blit.sourceHeight, key);
  }
  // Reached only with a value outside the enumeration; the caller's assertion then fails.
  return FALSE;
}

struct BlitCase {
  const char* name;
  Call call;
  int destinationWidth, destinationHeight;
  int sourceWidth, sourceHeight;
  // Destination x, y, width, height, then the same four for the source. CopyPastLeftEdge starts at
  // x = -3 with source column 1, so three columns are cut off and destination column 0 must show
  // source column 4.
  Blit blit;
};

// Every case runs against the pixel-by-pixel reference; BitBlt cases give the source size equal
// to the destination size.
const BlitCase BLIT_CASES[] = {
    {"CopyInside", Call::BitBlt, 20, 16, 12, 10, {3, 2, 8, 7, 1, 2, 8, 7}},
    {"CopyWholeImage", Call::BitBlt, 12, 10, 12, 10, {0, 0, 12, 10, 0, 0, 12, 10}},
    {"CopyPastLeftEdge", Call::BitBlt, 20, 16, 12, 10, {-3, 2, 8, 7, 1, 2, 8, 7}},
    {"CopyPastTopEdge", Call::BitBlt, 20, 16, 12, 10, {3, -4, 8, 7, 1, 2, 8, 7}},
    {"CopyPastRightEdge", Call::BitBlt, 20, 16, 12, 10, {15, 2, 8, 7, 1, 2, 8, 7}},
    {"CopyPastBottomEdge", Call::BitBlt, 20, 16, 12, 10, {3, 12, 8, 7, 1, 2, 8, 7}},
    {"CopyFromLeftOfSource", Call::BitBlt, 20, 16, 12, 10, {3, 2, 8, 7, -5, 2, 8, 7}},
    {"CopyFromAboveSource", Call::BitBlt, 20, 16, 12, 10, {3, 2, 8, 7, 1, -6, 8, 7}},
    {"CopyRunsPastSourceRight", Call::BitBlt, 20, 16, 12, 10, {3, 2, 8, 7, 9, 2, 8, 7}},
    {"CopyRunsPastSourceBottom", Call::BitBlt, 20, 16, 12, 10, {3, 2, 8, 7, 1, 8, 8, 7}},
    {"CopyEntirelyOutsideSource", Call::BitBlt, 20, 16, 12, 10, {3, 2, 8, 7, 40, 40, 8, 7}},
    {"CopyEntirelyOutsideDestination", Call::BitBlt, 20, 16, 12, 10, {-30, 2, 8, 7, 0, 0, 8, 7}},
    {"CopyAtExtremeCoordinates", Call::BitBlt, 20, 16, 12, 10, {INT_MAX - 4, INT_MIN + 2, 8, 7, 1, 2, 8, 7}},
    {"CopyFromExtremeSource", Call::BitBlt, 20, 16, 12, 10, {3, 2, 8, 7, INT_MIN + 1, INT_MAX - 3, 8, 7}},
    {"CopyLargerThanBoth", Call::BitBlt, 20, 16, 12, 10, {-50, -50, 200, 200, -40, -45, 200, 200}},
    {"StretchButtonUp", Call::StretchBlt, 260, 100, 100, 50, {10, 10, 240, 80, 5, 5, 90, 40}},
    {"StretchStripDown", Call::StretchBlt, 480, 90, 520, 100, {0, 10, 480, 76, 10, 3, 480, 92}},
    {"StretchTileUpAndDown", Call::StretchBlt, 140, 120, 130, 130, {5, 5, 120, 100, 13, 10, 108, 109}},
    {"StretchOddRatios", Call::StretchBlt, 50, 40, 30, 30, {1, 2, 37, 29, 3, 1, 7, 23}},
    {"StretchWiderByAThird", Call::StretchBlt, 330, 40, 240, 50, {0, 0, 320, 30, 0, 0, 240, 40}},
    {"StretchTwiceAsWideToTheSourceEdge", Call::StretchBlt, 200, 20, 90, 20, {3, 0, 180, 20, 0, 0, 90, 20}},
    {"StretchJustWiderToTheSourceEdge", Call::StretchBlt, 200, 20, 90, 20, {1, 1, 77, 9, 19, 3, 71, 8}},
    {"StretchClippedLeftAndTop", Call::StretchBlt, 100, 80, 50, 40, {-17, -9, 90, 60, 4, 2, 30, 20}},
    {"StretchClippedRightAndBottom", Call::StretchBlt, 100, 80, 50, 40, {60, 50, 90, 60, 4, 2, 30, 20}},
    {"StretchSourcePastEveryEdge", Call::StretchBlt, 100, 80, 20, 15, {5, 5, 90, 70, -10, -7, 40, 30}},
    {"StretchSourcePastRightOnly", Call::StretchBlt, 100, 80, 20, 15, {5, 5, 90, 70, 12, 3, 16, 9}},
    {"StretchOnePixelSource", Call::StretchBlt, 30, 30, 4, 4, {2, 3, 25, 20, 1, 2, 1, 1}},
    {"StretchAcrossTheIntRange", Call::StretchBlt, 40, 30, 20, 20,
     {-2147483627, -2147483627, INT_MAX, INT_MAX, -2147483627, -2147483627, INT_MAX, INT_MAX - 1}},
    {"StretchHugeOntoTheImage", Call::StretchBlt, 40, 30, 20, 20, {-1000000000, -5, INT_MAX, 40, INT_MIN, 3, INT_MAX, 9}},
    {"StretchHugeSourceIntoTheImage", Call::StretchBlt, 40, 30, 20, 20, {3, 2, 1, 25, -1073741823, -7, INT_MAX, 30}},
    {"KeyedCopy", Call::TransparentImage, 30, 30, 20, 20, {4, 5, 16, 14, 2, 3, 16, 14}},
    {"KeyedStretch", Call::TransparentImage, 260, 100, 100, 50, {10, 10, 240, 80, 5, 5, 90, 40}},
    {"KeyedStretchWiderToTheSourceEdge", Call::TransparentImage, 700, 90, 520, 100, {0, 10, 640, 76, 40, 3, 480, 92}},
    {"KeyedClippedEverywhere", Call::TransparentImage, 40, 30, 20, 20, {-5, -6, 60, 50, -3, -4, 30, 30}},
};

// Without this GoogleTest would print the bytes of the structure, pointer included, as the
// parameter.
void PrintTo(const BlitCase& test, std::ostream* out) { *out << test.name; }

class BlitMatchesReference : public ::testing::TestWithParam<BlitCase> {};

// Every fifth pattern pixel of a keyed source is the key.
constexpr COLORREF KEY = RGB(255, 0, 192);
// The same colour as KEY in the order of the pixel buffer: a COLORREF has red in its lowest byte,
// a pixel has blue there.
constexpr std::uint32_t KEY_PIXEL = 0xFF00C0;

// The pattern itself is made without the key colour, so the key is found exactly where this
// function puts it. The keyed cases have source widths of 20, 100 and 520, all multiples of 5, so
// the key forms whole columns 0, 5, 10 and so on.
PixelBuffer SourceFor(const BlitCase& test) {
  PixelBuffer image = Pattern(test.sourceWidth, test.sourceHeight, 3, KEY_PIXEL);
  if (test.call == Call::TransparentImage)
    for (std::size_t i = 0; i < image.pixels.size(); i += 5) image.pixels[i] = KEY_PIXEL;
  return image;
}

TEST_P(BlitMatchesReference, PixelForPixel) {
  const BlitCase& test = GetParam();
  ImageContext source(SourceFor(test));
  ImageContext destination(PixelBuffer(test.destinationWidth, test.destinationHeight, BACKDROP));
  // Taken before the call, and a copy, so the reference draws over the same backdrop the real call
  // starts from.
  PixelBuffer expected = destination.pixels();
  // The reference leaves out key pixels only when it is given a key; for the other calls that
  // colour is copied like any other.
  ReferenceBlit(expected, source.pixels(), test.blit,
                test.call == Call::TransparentImage ? std::optional(KEY_PIXEL) : std::nullopt);

  ASSERT_TRUE(RunCall(test.call, destination.dc(), source.dc(), test.blit, KEY));
  EXPECT_TRUE(ImagesMatch(destination.pixels(), expected));
}

// The case names become test names, so they have to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, BlitMatchesReference, ::testing::ValuesIn(BLIT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The stretch rule itself, written out: each destination pixel shows the source pixel under its centre.
TEST(StretchBlt, ShowsTheSourcePixelUnderEachDestinationCentre) {
  PixelBuffer row(4, 1);
  row.pixels = {0xA, 0xB, 0xC, 0xD};
  ImageContext source(row);
  struct Case {
    int width;
    std::vector<std::uint32_t> shown;
  };
  // Destination pixel i shows source pixel (2i + 1) * 4 / (2 * width), rounded down. For width 2
  // that gives 4 / 4 = 1 and 12 / 4 = 3, hence B and D; for width 1 it gives 4 / 2 = 2, hence C.
  const Case cases[] = {
      {8, {0xA, 0xA, 0xB, 0xB, 0xC, 0xC, 0xD, 0xD}},
      {2, {0xB, 0xD}},
      {1, {0xC}},
      {6, {0xA, 0xB, 0xB, 0xC, 0xD, 0xD}},
      {4, {0xA, 0xB, 0xC, 0xD}},
  };
  for (const auto& test : cases) {
    ImageContext destination(PixelBuffer(test.width, 1));
    ASSERT_TRUE(StretchBlt(destination.dc(), 0, 0, test.width, 1, source.dc(), 0, 0, 4, 1, SRCCOPY));
    EXPECT_EQ(destination.pixels().pixels, test.shown) << "4 -> " << test.width;
  }
}

TEST(TransparentImage, LeavesOutExactlyTheKeyColour) {
  struct Case {
    const char* name;
    std::uint32_t pixel;
    bool drawn;
  };
  // The near misses differ from the key by one step in one channel, so a match with any tolerance
  // fails. The swapped colour is the number KEY has as a COLORREF; comparing it to pixels without
  // changing the byte order would leave out that one instead of the key.
  const Case cases[] = {
      {"the key itself", 0xFF00C0, false},
      {"blue one more", 0xFF00C1, true},
      {"blue one less", 0xFF00BF, true},
      {"green one more", 0xFF01C0, true},
      {"red one less", 0xFE00C0, true},
      {"red and blue swapped", 0xC000FF, true},
      {"black", 0x000000, true},
  };
  PixelBuffer row(std::size(cases), 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) row.pixels[i] = cases[i].pixel;
  ImageContext source(row);
  // Run both at the original size and three times enlarged, so a copy path and a stretch path
  // would each have to honour the key.
  for (bool stretched : {false, true}) {
    const int scale = stretched ? 3 : 1;
    const int width = static_cast<int>(std::size(cases));
    ImageContext destination(PixelBuffer(width * scale, scale, BACKDROP));
    ASSERT_TRUE(TransparentImage(destination.dc(), 0, 0, width * scale, scale, source.dc(), 0, 0, width, 1, KEY));
    for (int i = 0; i < width; ++i) {
      for (int k = 0; k < scale * scale; ++k) {
        // Walks the square of scale by scale pixels that one source pixel covers. With scale 3, i
        // = 2 and k = 5 it looks at column 6 + 2 = 8 in row 1.
        const std::uint32_t shown = destination.pixels().at(i * scale + k % scale, k / scale);
        EXPECT_EQ(shown, cases[i].drawn ? cases[i].pixel : BACKDROP)
            << cases[i].name << (stretched ? ", stretched" : ", 1:1");
      }
    }
  }
}

TEST(TransparentImage, TakesABitmapAsWellAsAContext) {
  ImageContext source(Pattern(30, 20, 5, KEY_PIXEL));
  ImageContext fromContext(PixelBuffer(50, 40, BACKDROP));
  ImageContext fromBitmap(PixelBuffer(50, 40, BACKDROP));
  ASSERT_TRUE(TransparentImage(fromContext.dc(), 3, 4, 45, 30, source.dc(), 2, 1, 20, 15, KEY));
  // The bitmap handle goes where the call normally takes a device context. The two results are
  // compared with each other, so this test shows only that both forms behave alike.
  ASSERT_TRUE(TransparentImage(fromBitmap.dc(), 3, 4, 45, 30, source.bitmap(), 2, 1, 20, 15, KEY));
  EXPECT_TRUE(ImagesMatch(fromBitmap.pixels(), fromContext.pixels()));
}

// A keyed blit goes by where its source is not the key; drawing on the source moves that.
TEST(TransparentImage, ShowsItsSourceAsDrawnSinceTheLastBlit) {
  PixelBuffer keyed = Pattern(30, 20, 4, KEY_PIXEL);
  for (std::size_t i = 0; i < keyed.pixels.size(); i += 5) keyed.pixels[i] = KEY_PIXEL;
  ImageContext source(keyed);
  // One blit at the original size and one stretched, both reading source columns 3 to 26 and rows
  // 2 to 17. The second goes on with the source as the first one's rounds left it.
  const Blit blits[] = {{2, 3, 24, 16, 3, 2, 24, 16}, {0, 0, 40, 30, 3, 2, 24, 16}};
  HBRUSH keyBrush = CreateSolidBrush(KEY);
  HBRUSH inkBrush = CreateSolidBrush(RGB(1, 2, 3));
  for (const Blit& blit : blits) {
    // Repeating the same blit on the same source is the point: anything remembered about key
    // positions from the previous round is out of date after the fills.
    for (int round = 0; round < 3; ++round) {
      ImageContext destination(PixelBuffer(40, 30, BACKDROP));
      PixelBuffer expected = destination.pixels();
      // The source is read again in each round, so the reference sees the fills of the rounds
      // before.
      ReferenceBlit(expected, source.pixels(), blit, KEY_PIXEL);
      ASSERT_TRUE(RunCall(Call::TransparentImage, destination.dc(), source.dc(), blit, KEY));
      EXPECT_TRUE(ImagesMatch(destination.pixels(), expected)) << "round " << round << ", " << blit.width << " wide";
      // Ink where the key was, and the key where there was ink, across rows the blit reads.
      const RECT inked = {4 + round, 3, 15 + round, 9};
      // FillRect leaves out the right and bottom edges, so in round 0 this covers columns 12 to 26
      // and rows 8 to 13. Where it meets the inked area, in row 8, the key wins because it is
      // painted second.
      const RECT cleared = {12, 8 + round, 27, 14 + round};
      FillRect(source.dc(), &inked, inkBrush);
      FillRect(source.dc(), &cleared, keyBrush);
    }
  }
  DeleteObject(keyBrush);
  DeleteObject(inkBrush);
}

// Pairs of calls that must agree, over rectangles inside and across the edges.
const Blit SAME_SIZE_BLITS[] = {
    {0, 0, 30, 20, 0, 0, 30, 20},   {5, 4, 12, 9, 3, 2, 12, 9},     {-6, -3, 20, 15, 4, 5, 20, 15},
    {25, 15, 20, 15, 1, 1, 20, 15}, {2, 2, 20, 15, -7, -5, 20, 15}, {2, 2, 20, 15, 22, 12, 20, 15},
};

// With equal sizes the stretch rule maps each pixel to itself, so any difference comes from how
// the two calls clip. The source is smaller than the destination, so some rectangles run past the
// edges of either one.
TEST(Differential, OneToOneStretchBltEqualsBitBlt) {
  ImageContext source(Pattern(30, 20, 7));
  for (const Blit& blit : SAME_SIZE_BLITS) {
    ImageContext copied(PixelBuffer(40, 30, BACKDROP));
    ImageContext stretched(PixelBuffer(40, 30, BACKDROP));
    ASSERT_TRUE(RunCall(Call::BitBlt, copied.dc(), source.dc(), blit, KEY));
    ASSERT_TRUE(RunCall(Call::StretchBlt, stretched.dc(), source.dc(), blit, KEY));
    EXPECT_TRUE(ImagesMatch(stretched.pixels(), copied.pixels()))
        << "at " << blit.x << "," << blit.y << " from " << blit.sourceX << "," << blit.sourceY;
  }
}

// When no pixel matches, leaving out the key must change nothing. The plain counterpart is BitBlt
// for equal sizes and StretchBlt for the stretched ones, where the second rectangle also reaches
// past the source's right and bottom edges.
TEST(Differential, KeyedBlitOfAnImageWithoutTheKeyEqualsAPlainCopy) {
  ImageContext source(Pattern(30, 20, 9, KEY_PIXEL));
  const Blit stretchedBlits[] = {{3, 3, 33, 21, 2, 1, 11, 7}, {-4, 2, 45, 30, 20, 10, 15, 15}};
  for (const Blit& blit : SAME_SIZE_BLITS) {
    ImageContext plain(PixelBuffer(40, 30, BACKDROP));
    ImageContext keyed(PixelBuffer(40, 30, BACKDROP));
    ASSERT_TRUE(RunCall(Call::BitBlt, plain.dc(), source.dc(), blit, KEY));
    ASSERT_TRUE(RunCall(Call::TransparentImage, keyed.dc(), source.dc(), blit, KEY));
    EXPECT_TRUE(ImagesMatch(keyed.pixels(), plain.pixels()));
  }
  for (const Blit& blit : stretchedBlits) {
    ImageContext plain(PixelBuffer(40, 30, BACKDROP));
    ImageContext keyed(PixelBuffer(40, 30, BACKDROP));
    ASSERT_TRUE(RunCall(Call::StretchBlt, plain.dc(), source.dc(), blit, KEY));
    ASSERT_TRUE(RunCall(Call::TransparentImage, keyed.dc(), source.dc(), blit, KEY));
    EXPECT_TRUE(ImagesMatch(keyed.pixels(), plain.pixels()));
  }
}

// Source and destination in one image: the result is as if the source had been read first.
class OverlappingBlit : public ::testing::TestWithParam<std::tuple<Call, int, int>> {};

// Source and destination are the same context. With an offset of 4 a plain copy reads columns 10
// to 27 and writes 14 to 31; going left to right it would overwrite column 14 before reading it
// for column 18. The negative offsets set the same trap for copies going the other way.
TEST_P(OverlappingBlit, ReadsEverySourcePixelBeforeOverwritingIt) {
  const auto [call, offsetX, offsetY] = GetParam();
  PixelBuffer start = Pattern(40, 30, 11, KEY_PIXEL);
  for (std::size_t i = 0; i < start.pixels.size(); i += 7) start.pixels[i] = KEY_PIXEL;
  ImageContext image(start);
  const bool stretch = call != Call::BitBlt;
  // The stretching calls turn 18 by 12 into 21 by 13, so the distance between a pixel and its
  // source changes across the picture and no single offset describes it.
  const Blit blit{10 + offsetX, 8 + offsetY, stretch ? 21 : 18, stretch ? 13 : 12, 10, 8, 18, 12};
  PixelBuffer expected = start;
  // Reads from the untouched start and writes to a separate copy, which is what reading the whole
  // source first amounts to.
  ReferenceBlit(expected, start, blit, call == Call::TransparentImage ? std::optional(KEY_PIXEL) : std::nullopt);
  ASSERT_TRUE(RunCall(call, image.dc(), image.dc(), blit, KEY));
  EXPECT_TRUE(ImagesMatch(image.pixels(), expected));
}

// The call and how far the destination lies from the source: "StretchBlt_XMinus3_Y0".
std::string OverlapName(const ::testing::TestParamInfo<std::tuple<Call, int, int>>& info) {
  // A minus sign is not allowed in a test name, so -3 becomes "Minus3".
  const auto shift = [](int by) { return by < 0 ? "Minus" + std::to_string(-by) : std::to_string(by); };
  std::ostringstream name;
  PrintTo(std::get<0>(info.param), &name);
  return name.str() + "_X" + shift(std::get<1>(info.param)) + "_Y" + shift(std::get<2>(info.param));
}

// All 27 combinations of call and offset, among them (0, 0), where the image is drawn onto itself.
INSTANTIATE_TEST_SUITE_P(Directions, OverlappingBlit,
                         ::testing::Combine(::testing::Values(Call::BitBlt, Call::StretchBlt, Call::TransparentImage),
                                            ::testing::Values(-3, 0, 4), ::testing::Values(-2, 0, 3)),
                         OverlapName);

TEST(Blit, AContextWithoutARealImageIsASafeSourceAndNeverADestination) {
  ImageContext destination(PixelBuffer(20, 20, BACKDROP));
  // A new memory context has a stock bitmap of one black pixel selected until a real one is put
  // in.
  HDC empty = CreateCompatibleDC(nullptr);
  // Selecting no bitmap fails and leaves the stock one, as with a skin that did not load.
  EXPECT_EQ(SelectObject(empty, nullptr), nullptr);
  PixelBuffer expected = destination.pixels();
  // Only the BitBlt below includes source pixel (0, 0), and it puts it at (0, 0). The other two
  // calls start at row 120 and column 240, where the stock bitmap has nothing, so they succeed and
  // draw nothing.
  expected.at(0, 0) = 0x000000;
  ASSERT_TRUE(StretchBlt(destination.dc(), 0, 0, 20, 20, empty, 0, 120, 480, 640, SRCCOPY));
  ASSERT_TRUE(TransparentImage(destination.dc(), 0, 0, 20, 20, empty, 240, 0, 90, 40, KEY));
  ASSERT_TRUE(BitBlt(destination.dc(), 0, 0, 20, 20, empty, 0, 0, SRCCOPY));
  EXPECT_TRUE(ImagesMatch(destination.pixels(), expected)) << "only the one stock pixel is read";

  ImageContext white(PixelBuffer(4, 4, 0xFFFFFF));
  // The call succeeds although there is no real image to draw on. The white must not stay behind
  // in a stock pixel that contexts share, which the next context, created after this draw, is used
  // to check.
  ASSERT_TRUE(BitBlt(empty, 0, 0, 4, 4, white.dc(), 0, 0, SRCCOPY));
  HDC another = CreateCompatibleDC(nullptr);
  ASSERT_TRUE(BitBlt(destination.dc(), 5, 5, 1, 1, another, 0, 0, SRCCOPY));
  EXPECT_EQ(destination.pixels().at(5, 5), 0x000000u) << "drawing into one fresh context leaves the others black";
  DeleteDC(another);
  DeleteDC(empty);
}

TEST(Blit, RefusesBadHandlesNegativeSizesAndOtherOperations) {
  ImageContext image(PixelBuffer(8, 8, BACKDROP));
  ImageContext source(Pattern(8, 8, 1));
  HDC deleted = CreateCompatibleDC(nullptr);
  // The handle was valid once, so this tests a stale handle as source and as destination, not just
  // a null one.
  DeleteDC(deleted);
  EXPECT_FALSE(BitBlt(image.dc(), 0, 0, 4, 4, deleted, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(deleted, 0, 0, 4, 4, source.dc(), 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(image.dc(), 0, 0, 4, 4, source.dc(), 0, 0, 0x00EE0086));
  // A negative size is an error for BitBlt and TransparentImage, whereas StretchBlt takes it as a
  // request to mirror.
  EXPECT_FALSE(BitBlt(image.dc(), 4, 0, -4, 4, source.dc(), 0, 0, SRCCOPY));
  EXPECT_FALSE(TransparentImage(image.dc(), 0, 0, 4, 4, source.dc(), 0, 0, 4, -4, KEY));
  EXPECT_TRUE(BitBlt(image.dc(), 0, 0, 0, 4, source.dc(), 0, 0, SRCCOPY)) << "an empty blit succeeds";
  // One comparison at the end covers all the calls: neither a refusal nor the empty blit may have
  // touched a pixel.
  EXPECT_TRUE(ImagesMatch(image.pixels(), PixelBuffer(8, 8, BACKDROP)));
}

// StretchBlt mirrors the picture along an axis where the source and destination sides have
// opposite signs; a negative side reaches back from its corner, in the destination from the
// corner pixel itself (x + width - 1 and -width cover the columns x and width give).
struct MirrorCase {
  const char* name;
  Blit blit;
};

// Gives GoogleTest the case name to print instead of raw bytes.
void PrintTo(const MirrorCase& test, std::ostream* out) { *out << test.name; }

// A side made positive: where it starts, and whether it was negative.
struct Side {
  // After Positive the length is zero or more, and the side covers start up to, but not including,
  // start + length.
  int start, length;
  bool negative;
};

// Turns a side that reaches back from its corner into one that runs forward. A destination at 20
// with width -10 includes its corner pixel and gives 20 - 10 + 1 = 11, so columns 11 to 20. A
// source at 13 with width -10 does not include it and gives 3, so columns 3 to 12.
Side Positive(int start, int length, bool destination) {
  if (length >= 0) return {start, length, false};
  return {start + length + (destination ? 1 : 0), -length, true};
}

// Destination pixel i of a side shows the source pixel under its centre, counted from the far
// end of the source side when the picture is mirrored.
int MirrorSource(int i, const Side& destination, const Side& source) {
  // Computed in 64 bits so that the product cannot overflow an int with long sides.
  const int stretched = static_cast<int>((2LL * i + 1) * source.length / (2LL * destination.length));
  return destination.negative != source.negative ? source.start + source.length - 1 - stretched
                                                 : source.start + stretched;
}

class MirroredStretch : public ::testing::TestWithParam<MirrorCase> {};

// Builds the expected picture from the rule alone, one destination pixel at a time, with each axis
// treated by itself: a mirrored width does not affect the rows.
TEST_P(MirroredStretch, ReadsTheSourceBackwardsWhereSignsDiffer) {
  const Blit& blit = GetParam().blit;
  ImageContext destination(PixelBuffer(40, 30, BACKDROP));
  ImageContext source(Pattern(24, 20, 5));
  ASSERT_TRUE(StretchBlt(destination.dc(), blit.x, blit.y, blit.width, blit.height, source.dc(), blit.sourceX,
                         blit.sourceY, blit.sourceWidth, blit.sourceHeight, SRCCOPY));
  const Side dx = Positive(blit.x, blit.width, true), dy = Positive(blit.y, blit.height, true);
  const Side sx = Positive(blit.sourceX, blit.sourceWidth, false), sy = Positive(blit.sourceY, blit.sourceHeight, false);
  PixelBuffer expected(40, 30, BACKDROP);
  for (int j = 0; j < dy.length; ++j) {
    for (int i = 0; i < dx.length; ++i) {
      const int x = dx.start + i, y = dy.start + j;
      const int fromX = MirrorSource(i, dx, sx), fromY = MirrorSource(j, dy, sy);
      // Pixels outside the destination are not drawn, and those whose source lies outside the
      // source image keep the backdrop. The 40 by 30 and 24 by 20 here are the image sizes from
      // above and must change along with them.
      if (x < 0 || y < 0 || x >= 40 || y >= 30 || fromX < 0 || fromY < 0 || fromX >= 24 || fromY >= 20) continue;
      expected.at(x, y) = source.pixels().at(fromX, fromY);
    }
  }
  EXPECT_TRUE(ImagesMatch(destination.pixels(), expected));
}

// The second case starts at 4 + 10 - 1 = 13 with width -10 and so covers columns 4 to 13, the same
// as x = 4 with width 10. The one-pixel cases at column 0 and row 0 would lose their only line if
// the destination corner were not counted in.
INSTANTIATE_TEST_SUITE_P(
    Mirrors, MirroredStretch,
    ::testing::Values(MirrorCase{"NegativeDestinationWidthMirrorsLeftToRight", {20, 2, -10, 8, 3, 4, 10, 8}},
                      MirrorCase{"MirroredOntoTheColumnsOfThePlainCopy", {4 + 10 - 1, 2, -10, 8, 3, 4, 10, 8}},
                      MirrorCase{"OneColumnAtTheLeftEdge", {0, 2, -1, 8, 3, 4, 1, 8}},
                      MirrorCase{"OneRowAtTheTopEdge", {3, 0, 9, -1, 3, 4, 9, 1}},
                      MirrorCase{"NegativeSourceWidthMirrorsLeftToRight", {10, 2, 10, 8, 13, 4, -10, 8}},
                      MirrorCase{"NegativeHeightMirrorsTopToBottom", {4, 5, 12, 9, 2, 14, 12, -9}},
                      MirrorCase{"BothAxes", {25, 20, -12, -9, 2, 3, 12, 9}},
                      MirrorCase{"BothSidesNegativeIsNoMirror", {20, 2, -10, 8, 13, 4, -10, 8}},
                      MirrorCase{"MirroredAndStretched", {30, 1, -27, 20, 1, 2, 9, 7}},
                      MirrorCase{"MirroredAndShrunk", {2, 28, 7, -20, 0, 0, 21, 19}},
                      MirrorCase{"MirroredPastTheSourceEdges", {30, 1, -20, 20, -4, -3, 30, 26}},
                      MirrorCase{"MirroredPastTheDestinationEdges", {45, -5, -50, 40, 0, 0, 24, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Differential, MirroringTwiceGivesBackAPlainCopy) {
  ImageContext source(Pattern(16, 12, 9));
  ImageContext once(PixelBuffer(16, 12, BACKDROP));
  ImageContext twice(PixelBuffer(16, 12, BACKDROP));
  ImageContext plain(PixelBuffer(16, 12, BACKDROP));
  // The destination corner is the last pixel, (15, 11), because it belongs to the side; the source
  // corner in the next call is one past the end, (16, 12), because it does not. Both give columns
  // 0 to 15 and rows 0 to 11.
  ASSERT_TRUE(StretchBlt(once.dc(), 15, 11, -16, -12, source.dc(), 0, 0, 16, 12, SRCCOPY));
  ASSERT_TRUE(StretchBlt(twice.dc(), 0, 0, 16, 12, once.dc(), 16, 12, -16, -12, SRCCOPY));
  ASSERT_TRUE(BitBlt(plain.dc(), 0, 0, 16, 12, source.dc(), 0, 0, SRCCOPY));
  EXPECT_TRUE(ImagesMatch(twice.pixels(), plain.pixels()));
  // Without this the test would also pass if both calls ignored the signs and simply copied.
  EXPECT_NE(once.pixels().pixels, plain.pixels().pixels) << "mirrored once, the picture must differ";
}

// Random rectangles of every kind against the reference. TRELLIN_SEED repeats a run.
TEST(Blit, RandomBlitsMatchTheReference) {
  const char* given = std::getenv("TRELLIN_SEED");
  const std::uint32_t seed = given != nullptr ? static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10))
                                              : std::random_device{}();
  // Printed on every run, passing or not, so that the seed is known even if the process dies in
  // the middle.
  std::printf("seed %u (set TRELLIN_SEED=%u to repeat)\n", seed, seed);
  std::mt19937 random(seed);
  // Both bounds are included.
  auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int round = 0; round < 300; ++round) {
    const Call call = static_cast<Call>(between(0, 2));
    PixelBuffer sourcePixels = Pattern(between(1, 40), between(1, 40), round, KEY_PIXEL);
    // A new step of 2 to 6 is drawn after each key pixel, so the key falls at irregular distances.
    // This is done for all three calls; BitBlt and StretchBlt have to copy those pixels like any
    // other.
    for (std::size_t i = 0; i < sourcePixels.pixels.size(); i += between(2, 6)) sourcePixels.pixels[i] = KEY_PIXEL;
    ImageContext source(sourcePixels);
    ImageContext destination(PixelBuffer(between(1, 50), between(1, 50), BACKDROP));
    Blit blit{between(-30, 50), between(-30, 50), between(1, 70), between(1, 70),
              between(-30, 50), between(-30, 50), between(1, 70), between(1, 70)};
    // BitBlt has no source size of its own, and the reference would stretch if the sizes differed.
    // The random sizes are drawn first and then replaced, so each call uses up the same number of
    // draws here.
    if (call == Call::BitBlt) {
      blit.sourceWidth = blit.width;
      blit.sourceHeight = blit.height;
    }
    PixelBuffer expected = destination.pixels();
    ReferenceBlit(expected, source.pixels(), blit,
                  call == Call::TransparentImage ? std::optional(KEY_PIXEL) : std::nullopt);
    ASSERT_TRUE(RunCall(call, destination.dc(), source.dc(), blit, KEY));
    // Stops at the first mismatch and prints the whole rectangle with seed and round, enough to
    // write the failing blit down as a fixed case.
    ASSERT_TRUE(ImagesMatch(destination.pixels(), expected))
        << "seed " << seed << ", round " << round << ", call " << static_cast<int>(call) << ", blit (" << blit.x
        << ", " << blit.y << ", " << blit.width << ", " << blit.height << ") from (" << blit.sourceX << ", "
        << blit.sourceY << ", " << blit.sourceWidth << ", " << blit.sourceHeight << ")";
  }
}

}  // namespace
