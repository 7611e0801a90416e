// The bitmap decoder on each pixel format and header kind, and on damaged or hostile bitmaps.
#include <gtest/gtest.h>

#include <string>

#include "allocation_watch.h"
#include "bmp_fixture.h"
#include "shell/bmp_decoder.h"
#include "shell/image_decoder.h"

namespace images_test {
namespace {

using platform::shell::DecodedImage;

// Feeds bitmaps built in memory to the decoder and compares the pixels, or expects a refusal.
// Small builder functions wrap one another to describe a bitmap, EncodeBmp turns the description
// into bytes, and the test decodes them as a file or in packed form. The damage tests start from
// one valid bitmap and cut it short or overwrite header fields. The last test also watches how
// much memory a refused bitmap caused to be reserved.
struct BmpCase {
  const char* name;
  BmpFixture bitmap;
  std::vector<std::uint32_t> expected;  // 0x00RRGGBB, top row first
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const BmpCase& value, std::ostream* out) { *out << value.name; }

// The values go top row first whatever the sign of the height; the encoder alone decides the
// stored order.
BmpFixture Bitmap(std::uint16_t bits, std::int32_t width, std::int32_t height, std::vector<std::uint32_t> values) {
  BmpFixture bitmap;
  bitmap.bitsPerPixel = bits;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.values = std::move(values);
  return bitmap;
}

// Sets the header's colour count to the palette's size, so the two agree unless a test damages the
// field later.
BmpFixture WithPalette(BmpFixture bitmap, std::vector<std::uint32_t> palette) {
  bitmap.palette = std::move(palette);
  bitmap.colorsUsed = static_cast<std::uint32_t>(bitmap.palette.size());
  return bitmap;
}

// Compression 3 tells the encoder to write the masks. With a 40-byte header they follow it; the
// larger headers hold them inside.
BmpFixture WithMasks(BmpFixture bitmap, std::uint32_t headerSize, std::uint32_t red, std::uint32_t green,
                     std::uint32_t blue) {
  bitmap.headerSize = headerSize;
  bitmap.compression = 3;
  bitmap.masks[0] = red;
  bitmap.masks[1] = green;
  bitmap.masks[2] = blue;
  return bitmap;
}

// The 12-byte header has no field for a colour count. The encoder also writes its palette entries
// in three bytes instead of four.
BmpFixture Core(BmpFixture bitmap) {
  bitmap.headerSize = 12;
  bitmap.colorsUsed = 0;
  return bitmap;
}

// Leaves out the 14-byte file header, which also makes the test call DecodePackedDib instead of
// DecodeImage.
BmpFixture Packed(BmpFixture bitmap) {
  bitmap.fileHeader = false;
  return bitmap;
}

// All six differ, so swapped rows, columns or channels show up in a 3 by 2 image.
const std::vector<std::uint32_t> SIX_COLOURS = {0x102030, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000001};
const std::vector<std::uint32_t> FOUR_ENTRIES = {0x000000, 0xFF00C0, 0x204060, 0xFFFFFF};

// The widths are chosen to leave partly filled bytes or padded rows: nine 1-bit pixels spill into
// a second byte, and three 4-bit pixels end in half a byte. Scaled channels round to the nearest
// value, so 131.6 is expected as 132, or 0x84.
const BmpCase CASES[] = {
    {"Rgb24BottomUp", Bitmap(24, 3, 2, SIX_COLOURS), SIX_COLOURS},
    {"Rgb24TopDown", Bitmap(24, 3, -2, SIX_COLOURS), SIX_COLOURS},
    {"Rgb24Packed", Packed(Bitmap(24, 3, 2, SIX_COLOURS)), SIX_COLOURS},
    // The fourth byte of a 32-bit pixel is not alpha for a bitmap: it loads opaque.
    {"Rgb32IgnoresTheTopByte", Bitmap(32, 2, 1, {0xAB123456, 0x00FEDCBA}), {0x123456, 0xFEDCBA}},
    {"Palette8", WithPalette(Bitmap(8, 3, 1, {3, 1, 2}), FOUR_ENTRIES), {0xFFFFFF, 0xFF00C0, 0x204060}},
    {"Palette4OddWidth", WithPalette(Bitmap(4, 3, 2, {0, 1, 2, 3, 2, 1}), FOUR_ENTRIES),
     {0x000000, 0xFF00C0, 0x204060, 0xFFFFFF, 0x204060, 0xFF00C0}},
    {"Palette2", WithPalette(Bitmap(2, 5, 1, {3, 2, 1, 0, 3}), FOUR_ENTRIES),
     {0xFFFFFF, 0x204060, 0xFF00C0, 0x000000, 0xFFFFFF}},
    {"Palette1AcrossBytes", WithPalette(Bitmap(1, 9, 1, {1, 0, 1, 1, 0, 0, 1, 0, 1}), {0x112233, 0xFFEEDD}),
     {0xFFEEDD, 0x112233, 0xFFEEDD, 0xFFEEDD, 0x112233, 0x112233, 0xFFEEDD, 0x112233, 0xFFEEDD}},
    {"PaletteIndexPastTheEntriesIsBlack", WithPalette(Bitmap(4, 2, 1, {1, 9}), {0x0A0B0C, 0x445566}),
     {0x445566, 0x000000}},
    {"CorePalette8", Core(WithPalette(Bitmap(8, 2, 1, {1, 0}), std::vector<std::uint32_t>(256, 0x336699))),
     {0x336699, 0x336699}},
    // 5 bits a channel by default: 31 is full, 16 is 16 * 255 / 31 = 131.6.
    {"Rgb555", Bitmap(16, 4, 1, {0x7C00, 0x03E0, 0x001F, 0x4210}), {0xFF0000, 0x00FF00, 0x0000FF, 0x848484}},
    // 5-6-5 masks after the basic header: green 32 of 63 is 129.5, red and blue 1 of 31 is 8.2.
    {"Rgb565Masks", WithMasks(Bitmap(16, 2, 1, {0xF800, 0x0C01}), 40, 0xF800, 0x07E0, 0x001F),
     {0xFF0000, 0x088208}},
    // A version 5 header carrying masks that put red in the low byte.
    {"Bgr32MasksInVersion5Header", WithMasks(Bitmap(32, 2, 1, {0x00332211, 0xFF0000FF}), 124, 0xFF, 0xFF00, 0xFF0000),
     {0x112233, 0xFF0000}},
    {"Rgb32MasksInVersion4Header", WithMasks(Bitmap(32, 1, 1, {0x00ABCDEF}), 108, 0xFF0000, 0xFF00, 0xFF),
     {0xABCDEF}},
};

class BmpFormats : public testing::TestWithParam<BmpCase> {};

TEST_P(BmpFormats, DecodesEveryPixel) {
  const BmpCase& c = GetParam();
  const std::vector<std::uint8_t> bytes = EncodeBmp(c.bitmap);
  // The form of the fixture picks the entry point, as packed bytes have no "BM" signature to
  // recognise.
  std::optional<DecodedImage> image =
      c.bitmap.fileHeader ? platform::shell::DecodeImage(bytes) : platform::shell::DecodePackedDib(bytes);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->pixels.width, c.bitmap.width);
  // A negative height only marks the row order; the decoded image has a positive height and its
  // top row first.
  ASSERT_EQ(image->pixels.height, std::abs(c.bitmap.height));
  EXPECT_EQ(image->pixels.pixels, c.expected);
  // No pixel may count as transparent, not even in the 32-bit case whose top byte is 0xAB.
  EXPECT_EQ(image->transparentPixels, 0u);
  EXPECT_EQ(image->partlyTransparentPixels, 0u);
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, BmpFormats, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<BmpCase>& info) { return std::string(info.param.name); });

// 14 bytes of file header, 40 of info header, 16 of palette and two 4-byte rows make 78 bytes. The
// damages below rely on this layout.
std::vector<std::uint8_t> SmallBmp() { return EncodeBmp(WithPalette(Bitmap(8, 3, 2, {0, 1, 2, 3, 0, 1}), FOUR_ENTRIES)); }

TEST(BmpDamage, EveryTruncationIsRefused) {
  const std::vector<std::uint8_t> bmp = SmallBmp();
  // The whole file must decode, or the refusals below would prove nothing about truncation.
  ASSERT_TRUE(platform::shell::DecodeImage(bmp).has_value());
  // Runs from the empty file to one byte short, so cuts fall in every header, the palette and the
  // rows.
  for (std::size_t length = 0; length < bmp.size(); ++length) {
    std::vector<std::uint8_t> cut(bmp.begin(), bmp.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_FALSE(platform::shell::DecodeImage(cut).has_value()) << "cut to " << length << " bytes";
  }
}

// A plain function pointer is enough because the lambdas in the table capture nothing.
struct Damage {
  const char* name;
  void (*apply)(std::vector<std::uint8_t>& bytes);
};

void PrintTo(const Damage& value, std::ostream* out) { *out << value.name; }

// Offsets: the file header is 14 bytes, so the info header's fields start at 14.
const Damage DAMAGES[] = {
    {"UnknownHeaderSize", [](std::vector<std::uint8_t>& b) { Put32(b, 14, 20); }},
    {"HeaderLargerThanTheFile", [](std::vector<std::uint8_t>& b) { Put32(b, 14, 124); b.resize(60); }},
    {"TwoPlanes", [](std::vector<std::uint8_t>& b) { Put16(b, 26, 2); }},
    {"ThreeBitsAPixel", [](std::vector<std::uint8_t>& b) { Put16(b, 28, 3); }},
    {"RunLengthCompressed", [](std::vector<std::uint8_t>& b) { Put32(b, 30, 1); }},
    {"ZeroWidth", [](std::vector<std::uint8_t>& b) { Put32(b, 18, 0); }},
    {"NegativeWidth", [](std::vector<std::uint8_t>& b) { Put32(b, 18, static_cast<std::uint32_t>(-3)); }},
    {"ZeroHeight", [](std::vector<std::uint8_t>& b) { Put32(b, 22, 0); }},
    {"MostNegativeHeight", [](std::vector<std::uint8_t>& b) { Put32(b, 22, 0x80000000u); }},
    {"MorePaletteEntriesThanIndices", [](std::vector<std::uint8_t>& b) { Put32(b, 46, 257); }},
    {"PaletteRunsPastTheFile", [](std::vector<std::uint8_t>& b) { Put32(b, 46, 250); }},
    {"PixelsStartInsideTheHeader", [](std::vector<std::uint8_t>& b) { Put32(b, 10, 20); }},
    {"PixelsStartPastTheFile", [](std::vector<std::uint8_t>& b) { Put32(b, 10, 0xFFFFFFF0u); }},
    {"MasksOnAPalettedBitmap", [](std::vector<std::uint8_t>& b) { Put32(b, 30, 3); }},
};

class BmpDamaged : public testing::TestWithParam<Damage> {};

// Each damage spoils an otherwise valid bitmap. For example, a colour count of 257 is one more
// than 8-bit indices can reach, while 250 is a possible count whose 1000 palette bytes do not fit
// in the file.
TEST_P(BmpDamaged, IsRefused) {
  std::vector<std::uint8_t> bytes = SmallBmp();
  GetParam().apply(bytes);
  EXPECT_FALSE(platform::shell::DecodeImage(bytes).has_value());
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, BmpDamaged, testing::ValuesIn(DAMAGES),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST(BmpDamage, AMaskThatIsNotOneRunOfBitsIsRefused) {
  // The red mask 0xF0F0 has two runs, bits 4 to 7 and 12 to 15, with a gap between them. Green
  // takes bits 0 to 3, so the two masks do not overlap.
  const std::vector<std::uint8_t> bytes = EncodeBmp(WithMasks(Bitmap(16, 1, 1, {0}), 40, 0xF0F0, 0x000F, 0));
  EXPECT_FALSE(platform::shell::DecodeImage(bytes).has_value());
}

// The header of a small file claims a huge image; the rows it would need are not there.
TEST(BmpHostileSize, IsRefusedBeforeAnyPixelMemoryIsTaken) {
  // One claim is a single very wide row, one is large in both directions, and one has the largest
  // positive 32-bit values, whose product overflows 32 bits. At 24 bits a pixel the second would
  // need 805306368 bytes of rows.
  const std::pair<std::uint32_t, std::uint32_t> claims[] = {{16385, 1}, {16384, 16384}, {0x7FFFFFFF, 0x7FFFFFFF}};
  for (auto [width, height] : claims) {
    // The real file is only 58 bytes: 54 of headers and one padded row.
    std::vector<std::uint8_t> bytes = EncodeBmp(Bitmap(24, 1, 1, {0}));
    Put32(bytes, 18, width);
    Put32(bytes, 22, height);
    // Opened after the file is built, so that the fixture's own allocations are not measured.
    AllocationWatch watch;
    EXPECT_FALSE(platform::shell::DecodeImage(bytes).has_value()) << width << " x " << height;
    // The limit is 1 MiB, leaving room for small allocations but not for the pixels of the larger
    // claims.
    EXPECT_LT(watch.largest(), std::size_t{1} << 20) << width << " x " << height;
  }
}

}  // namespace
}  // namespace images_test
