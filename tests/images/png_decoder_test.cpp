// The PNG decoder on real files of every colour type and bit depth, and on damaged or hostile ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "allocation_watch.h"
#include "png_fixture.h"
#include "png_surgery.h"
#include "shell/image_decoder.h"
#include "test_seed.h"

namespace images_test {
namespace {

using platform::shell::DecodedImage;
using platform::shell::DecodeImage;

// What a sample means at 8 bits: low depths stretch to the full range, 16 bits keep the high byte.
std::uint32_t EightBit(std::uint32_t sample, int depth) {
  // For example 0xABCD becomes 0xAB; the low byte is dropped, not rounded.
  if (depth == 16) return sample >> 8;
  // The divisor is the largest sample of the depth: at 2 bits a sample of 2 gives 2 * 255 / 3 =
  // 170. At 8 bits the value comes back unchanged.
  return sample * 255 / ((1u << depth) - 1);
}

std::uint32_t OverBlack(std::uint32_t channel, std::uint32_t alpha) {
  // Rounds to nearest: 100 at alpha 128 is 50.2 and gives 50. The product is at most 255 * 255, so
  // it cannot overflow.
  return static_cast<std::uint32_t>(std::lround(channel * alpha / 255.0));
}

// The pixels a viewer would show for the fixture over a black page.
std::vector<std::uint32_t> ExpectedPixels(const PngFixture& png) {
  const int channels = ChannelsOf(png.colorType);
  std::vector<std::uint32_t> pixels;
  for (int i = 0; i < png.width * png.height; ++i) {
    // Points at the first sample of pixel i, so the fixture must hold width * height * channels
    // samples.
    const std::uint16_t* s = &png.samples[static_cast<std::size_t>(i) * channels];
    // Opaque unless the colour type or a tRNS entry says otherwise.
    std::uint32_t red = 0, green = 0, blue = 0, alpha = 255;
    switch (png.colorType) {
      case 0:
        red = green = blue = EightBit(s[0], png.bitDepth);
        // The key is compared with the raw sample, before the cut to 8 bits. With a 16-bit key of
        // 0x1234, a sample of 0x1235 stays opaque although both reduce to 0x12.
        if (!png.transparentSample.empty() && s[0] == png.transparentSample[0]) alpha = 0;
        break;
      case 2:
        red = EightBit(s[0], png.bitDepth);
        green = EightBit(s[1], png.bitDepth);
        blue = EightBit(s[2], png.bitDepth);
        // All three channels must match the key; a pixel that shares one or two of them stays
        // opaque.
        if (!png.transparentSample.empty() && s[0] == png.transparentSample[0] &&
            s[1] == png.transparentSample[1] && s[2] == png.transparentSample[2])
          alpha = 0;
        break;
      case 3:
        red = png.palette[s[0]].red;
        green = png.palette[s[0]].green;
        blue = png.palette[s[0]].blue;
        // The alpha list may be shorter than the palette; entries past its end stay opaque.
        if (s[0] < png.paletteAlpha.size()) alpha = png.paletteAlpha[s[0]];
        break;
      case 4:
        red = green = blue = EightBit(s[0], png.bitDepth);
        alpha = EightBit(s[1], png.bitDepth);
        break;
      case 6:
        red = EightBit(s[0], png.bitDepth);
        green = EightBit(s[1], png.bitDepth);
        blue = EightBit(s[2], png.bitDepth);
        alpha = EightBit(s[3], png.bitDepth);
        break;
    }
    // Packs 0xRRGGBB with the top byte left at 0, so full blue at alpha 128 gives 0x000080.
    pixels.push_back((OverBlack(red, alpha) << 16) | (OverBlack(green, alpha) << 8) |
                     OverBlack(blue, alpha));
  }
  return pixels;
}

// How many pixels are fully and how many partly transparent.
std::pair<std::uint64_t, std::uint64_t> ExpectedTransparency(const PngFixture& png) {
  // Works out alpha again without the colours, because a black pixel in the composited result does
  // not tell whether it was transparent or simply black.
  std::uint64_t transparent = 0, partly = 0;
  const int channels = ChannelsOf(png.colorType);
  for (int i = 0; i < png.width * png.height; ++i) {
    const std::uint16_t* s = &png.samples[static_cast<std::size_t>(i) * channels];
    std::uint32_t alpha = 255;
    // Alpha is reduced to 8 bits before it is counted, so a 16-bit 0x00FF counts as fully
    // transparent and 0xFF00 as opaque.
    if (png.colorType == 4) alpha = EightBit(s[1], png.bitDepth);
    if (png.colorType == 6) alpha = EightBit(s[3], png.bitDepth);
    if (png.colorType == 3 && s[0] < png.paletteAlpha.size()) alpha = png.paletteAlpha[s[0]];
    // The length of the key sets how many samples are compared: one for grey, three for RGB. The
    // test for an empty key is needed because std::equal is true for an empty range and would make
    // every pixel transparent.
    if ((png.colorType == 0 || png.colorType == 2) && !png.transparentSample.empty() &&
        std::equal(png.transparentSample.begin(), png.transparentSample.end(), s))
      alpha = 0;
    // Alpha 1 to 254 counts as partly transparent; opaque pixels are in neither total.
    if (alpha == 0) ++transparent;
    else if (alpha != 255) ++partly;
  }
  return {transparent, partly};
}

// One colour type and depth to try. The transparency flag gives palette images an alpha list and
// grey or RGB images a key sample; MakeFixture ignores it for types 4 and 6, which carry alpha in
// their samples.
struct ColorCase {
  const char* name;
  int colorType;
  int bitDepth;
  bool interlaced;
  bool transparency;  // a tRNS chunk
};

void PrintTo(const ColorCase& value, std::ostream* out) { *out << value.name; }

// Random samples of the right ranges; with a tRNS chunk some pixels are made to hit its key.
PngFixture MakeFixture(const ColorCase& c, std::mt19937& random) {
  PngFixture png;
  png.width = 13;  // odd sizes leave partial bytes at row ends and uneven interlace passes
  png.height = 11;
  png.colorType = c.colorType;
  png.bitDepth = c.bitDepth;
  png.interlaced = c.interlaced;
  const int channels = ChannelsOf(c.colorType);
  std::uint32_t limit = (1u << c.bitDepth) - 1;
  if (c.colorType == 3) {
    // Gives 2, 4, 16 or 40 entries for depths 1, 2, 4 and 8, so the 8-bit palette is shorter than
    // its 256 possible indexes.
    const int entries = std::min(1 << c.bitDepth, 40);
    for (int i = 0; i < entries; ++i)
      png.palette.push_back({static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                             static_cast<std::uint8_t>(random())});
    // Samples are palette indexes here, so the limit drops to the last entry; a higher index would
    // read past the palette in ExpectedPixels.
    limit = static_cast<std::uint32_t>(entries - 1);
    // Covers just over half the palette, 21 of 40 entries or 9 of 16, so that indexes without an
    // alpha entry are tried as well.
    if (c.transparency)
      for (int i = 0; i < entries / 2 + 1; ++i) png.paletteAlpha.push_back(static_cast<std::uint8_t>(random()));
  }
  std::uniform_int_distribution<std::uint32_t> sample(0, limit);
  png.samples.resize(static_cast<std::size_t>(png.width) * png.height * channels);
  for (std::uint16_t& s : png.samples) s = static_cast<std::uint16_t>(sample(random));
  // The key is drawn from the same range as the samples, one value per channel.
  if (c.transparency && (c.colorType == 0 || c.colorType == 2)) {
    for (int i = 0; i < channels; ++i) png.transparentSample.push_back(static_cast<std::uint16_t>(sample(random)));
    // Every seventh pixel, 21 of the 143, is overwritten with the key. Random samples alone would
    // hardly ever match a 16-bit or RGB key, and the keyed cases would then test nothing.
    for (int pixel = 0; pixel < png.width * png.height; pixel += 7)
      std::copy(png.transparentSample.begin(), png.transparentSample.end(),
                png.samples.begin() + static_cast<std::ptrdiff_t>(pixel) * channels);
  }
  return png;
}

class PngColorTypes : public testing::TestWithParam<ColorCase> {};

TEST_P(PngColorTypes, DecodesEveryPixelAsAViewerShowsItOverBlack) {
  // All random data of a case comes from this one generator, so the same seed gives the same file.
  std::mt19937 random(TestSeed());
  const PngFixture png = MakeFixture(GetParam(), random);
  std::optional<DecodedImage> image = DecodeImage(EncodePng(png));
  ASSERT_TRUE(image.has_value());
  // The sizes are asserted before the loop, since a wrong size would make the pixel lookups below
  // run outside the image.
  ASSERT_EQ(image->pixels.width, png.width);
  ASSERT_EQ(image->pixels.height, png.height);
  const std::vector<std::uint32_t> expected = ExpectedPixels(png);
  for (int y = 0; y < png.height; ++y)
    for (int x = 0; x < png.width; ++x)
      ASSERT_EQ(image->pixels.at(x, y), expected[static_cast<std::size_t>(y) * png.width + x])
          << "first wrong pixel at (" << x << ", " << y << ")";
  // The counts are checked apart from the pixels, because compositing over black hides the alpha.
  const auto [transparent, partly] = ExpectedTransparency(png);
  EXPECT_EQ(image->transparentPixels, transparent);
  EXPECT_EQ(image->partlyTransparentPixels, partly);
}

// After the name come colour type, bit depth, interlacing and transparency. Grey runs from 1 to 16
// bits, palettes stop at 8, and the other types have 8 and 16, as PNG allows. Each colour type
// also has at least one interlaced case.
INSTANTIATE_TEST_SUITE_P(
    Files, PngColorTypes,
    testing::Values(ColorCase{"grey1", 0, 1, false, false}, ColorCase{"grey2", 0, 2, false, false},
                    ColorCase{"grey4", 0, 4, false, false}, ColorCase{"grey8", 0, 8, false, false},
                    ColorCase{"grey16", 0, 16, false, false}, ColorCase{"grey8Keyed", 0, 8, false, true},
                    ColorCase{"grey16Keyed", 0, 16, false, true}, ColorCase{"rgb8", 2, 8, false, false},
                    ColorCase{"rgb16", 2, 16, false, false}, ColorCase{"rgb8Keyed", 2, 8, false, true},
                    ColorCase{"rgb16Keyed", 2, 16, false, true}, ColorCase{"palette1", 3, 1, false, false},
                    ColorCase{"palette2", 3, 2, false, false}, ColorCase{"palette4", 3, 4, false, false},
                    ColorCase{"palette8", 3, 8, false, false}, ColorCase{"palette8Alpha", 3, 8, false, true},
                    ColorCase{"palette4Alpha", 3, 4, false, true}, ColorCase{"greyAlpha8", 4, 8, false, false},
                    ColorCase{"greyAlpha16", 4, 16, false, false}, ColorCase{"rgba8", 6, 8, false, false},
                    ColorCase{"rgba16", 6, 16, false, false}, ColorCase{"grey1Interlaced", 0, 1, true, false},
                    ColorCase{"palette4Interlaced", 3, 4, true, true},
                    ColorCase{"grey16Interlaced", 0, 16, true, false},
                    ColorCase{"rgb16Interlaced", 2, 16, true, false},
                    ColorCase{"greyAlpha8Interlaced", 4, 8, true, false},
                    ColorCase{"rgba8Interlaced", 6, 8, true, false}),
    [](const testing::TestParamInfo<ColorCase>& info) { return std::string(info.param.name); });

// Editors often store a gamma; the loader keeps the stored values, so key colours stay exact.
TEST(PngColorManagement, AGammaChunkDoesNotChangeTheStoredColours) {
  PngFixture png;
  png.width = 3;
  png.height = 1;
  png.colorType = 2;
  png.gamma = 100000;  // linear: a gamma correction would brighten every mid tone
  // The last pixel holds mid tones, where a correction would show: 100, 150, 200 must come back as
  // 0x6496C8. Samples of 0 and 255 would stay the same under any gamma.
  png.samples = {255, 0, 192, 0, 0, 0, 100, 150, 200};
  std::optional<DecodedImage> image = DecodeImage(EncodePng(png));
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->pixels.pixels, (std::vector<std::uint32_t>{0xFF00C0, 0x000000, 0x6496C8}));
}

std::vector<std::uint8_t> SmallRgbPng() {
  PngFixture png;
  png.width = 5;
  png.height = 4;
  png.colorType = 2;
  png.samples.resize(5 * 4 * 3);
  // Steps of 13 give varied bytes; PackRows keeps the low 8 bits, so sample 20, which is 260, is
  // stored as 4.
  for (std::size_t i = 0; i < png.samples.size(); ++i) png.samples[i] = static_cast<std::uint16_t>(i * 13);
  return EncodePng(png);
}

// Any cut that loses image data or a chunk before the end marker is refused; only the end
// marker's own checksum (the last 4 bytes) may be missing, as nothing is lost with it.
TEST(PngDamage, EveryTruncationBeforeTheEndMarkerIsRefused) {
  const std::vector<std::uint8_t> png = SmallRgbPng();
  // The whole file must decode first, or the refusals below could have some other cause than the
  // cut.
  ASSERT_TRUE(DecodeImage(png).has_value());
  // The end marker is 12 bytes: length, type and checksum of 4 each. The longest cut tried drops 5
  // bytes and so loses the last letter of its type.
  for (std::size_t length = 0; length < png.size() - 4; ++length) {
    std::vector<std::uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_FALSE(DecodeImage(cut).has_value()) << "a file cut to " << length << " of " << png.size()
                                               << " bytes was accepted";
  }
}

// The function edits the chunks in place and may clear fixCrc when the stored checksums have to
// reach the decoder unchanged.
struct Damage {
  const char* name;
  void (*apply)(std::vector<PngChunk>& chunks, bool& fixCrc);
};

void PrintTo(const Damage& value, std::ostream* out) { *out << value.name; }

// The reference points into the vector, so it must not be used after a chunk is inserted or
// erased. A missing chunk throws, so a damage that found nothing to change cannot go unnoticed.
PngChunk& ChunkOf(std::vector<PngChunk>& chunks, const char* type) {
  for (PngChunk& chunk : chunks)
    if (chunk.type == type) return chunk;
  throw std::runtime_error(std::string("no chunk ") + type);
}

// Only the two checksum cases clear the flag. The others are rejoined with correct checksums, so
// the decoder has to notice the content itself. In IHDR data the width is at byte 0, the bit depth
// at 8 and the colour type at 9. The source is an RGB file without a PLTE chunk, so changing its
// type to 3 leaves a palette image with no palette. The capital first letter of ZZZZ marks the
// chunk as critical, which a decoder may not skip.
const Damage DAMAGES[] = {
    {"HeaderChecksumWrong", [](std::vector<PngChunk>& c, bool& fix) { fix = false; ChunkOf(c, "IHDR").crc ^= 1; }},
    {"ImageChecksumWrong", [](std::vector<PngChunk>& c, bool& fix) { fix = false; ChunkOf(c, "IDAT").crc ^= 1; }},
    {"ImageDataCorrupt", [](std::vector<PngChunk>& c, bool&) { ChunkOf(c, "IDAT").data[4] ^= 0x55; }},
    {"ImageDataCut", [](std::vector<PngChunk>& c, bool&) { ChunkOf(c, "IDAT").data.resize(6); }},
    {"NoImageData", [](std::vector<PngChunk>& c, bool&) { std::erase_if(c, [](const PngChunk& k) { return k.type == "IDAT"; }); }},
    {"NoHeader", [](std::vector<PngChunk>& c, bool&) { c.erase(c.begin()); }},
    {"ZeroWidth", [](std::vector<PngChunk>& c, bool&) { PutBigEndian32(ChunkOf(c, "IHDR").data, 0, 0); }},
    {"UnknownColorType", [](std::vector<PngChunk>& c, bool&) { ChunkOf(c, "IHDR").data[9] = 5; }},
    {"BadBitDepth", [](std::vector<PngChunk>& c, bool&) { ChunkOf(c, "IHDR").data[8] = 3; }},
    {"PaletteTypeWithoutPalette", [](std::vector<PngChunk>& c, bool&) { ChunkOf(c, "IHDR").data[9] = 3; }},
    {"UnknownCriticalChunk", [](std::vector<PngChunk>& c, bool&) { c.insert(c.begin() + 1, PngChunk{"ZZZZ", {1, 2, 3}, 0}); }},
};

class PngDamaged : public testing::TestWithParam<Damage> {};

TEST_P(PngDamaged, IsRefused) {
  // The file is built and split anew for each case, so no damage carries over to the next.
  std::vector<PngChunk> chunks = SplitPng(SmallRgbPng());
  bool fixCrc = true;
  GetParam().apply(chunks, fixCrc);
  EXPECT_FALSE(DecodeImage(JoinPng(chunks, fixCrc)).has_value());
}

INSTANTIATE_TEST_SUITE_P(Files, PngDamaged, testing::ValuesIn(DAMAGES),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// A width and height to write into the header of a file whose image data is still 5 x 4.
struct Claim {
  const char* name;
  std::uint32_t width;
  std::uint32_t height;
};

void PrintTo(const Claim& value, std::ostream* out) { *out << value.name; }

class PngHostileSize : public testing::TestWithParam<Claim> {};

// A few hundred bytes claiming gigabytes of pixels must be refused from the header alone.
TEST_P(PngHostileSize, IsRefusedBeforeAnyPixelMemoryIsTaken) {
  std::vector<PngChunk> chunks = SplitPng(SmallRgbPng());
  // Width and height are the first two 4-byte fields of the IHDR data.
  PutBigEndian32(ChunkOf(chunks, "IHDR").data, 0, GetParam().width);
  PutBigEndian32(ChunkOf(chunks, "IHDR").data, 4, GetParam().height);
  // Correct checksums let the header through that test, so the refusal has to come from the size
  // it claims.
  const std::vector<std::uint8_t> png = JoinPng(chunks, true);
  // Created once the file is built, so the test's own buffers are allocated before the watch.
  AllocationWatch watch;
  EXPECT_FALSE(DecodeImage(png).has_value());
  // No single allocation may reach 1 MiB, far below the 1 GiB that 16384 x 16384 pixels of 4 bytes
  // would need.
  EXPECT_LT(watch.largest(), std::size_t{1} << 20);
}

// The first two claims break the side limit by one pixel with few pixels in total. The third keeps
// both sides legal and is over the byte budget. The last is 2^31 - 1 each way, the largest size a
// PNG header may state.
INSTANTIATE_TEST_SUITE_P(Files, PngHostileSize,
                         testing::Values(Claim{"WideBeyondTheSideLimit", 16385, 1},
                                         Claim{"TallBeyondTheSideLimit", 1, 16385},
                                         Claim{"BothSidesAtTheLimit", 16384, 16384},
                                         Claim{"LargestPngDimensions", 0x7FFFFFFF, 0x7FFFFFFF}),
                         [](const testing::TestParamInfo<Claim>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace images_test
