// Text blending row by row: the many-pixels-at-a-time rows must mix each pixel as one pixel alone.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "gdi/pixels/raster_rows.h"

namespace {

using platform::gdi::Pixel;

// Each channel: colour * coverage / 255 plus beneath * (255 - coverage) / 255, each term rounded
// to the nearest integer.
Pixel ReferenceBlend(Pixel under, std::uint32_t coverage, Pixel color) {
  // Adding half the divisor before dividing rounds to the nearest integer; doubling both sides
  // keeps that half whole. For channel 100 and amount 128: (25600 + 255) / 510 = 50, where the
  // exact value is about 50.2.
  const auto term = [](std::uint32_t channel, std::uint32_t amount) { return (2 * channel * amount + 255) / 510; };
  Pixel out = 0;
  for (int shift : {0, 8, 16}) {
    const std::uint32_t over = (color >> shift) & 0xFF, beneath = (under >> shift) & 0xFF;
    // The two amounts add up to 255, so the sum of the terms stays within 255 and does not carry
    // into the next channel.
    out |= (term(over, coverage) + term(beneath, 255 - coverage)) << shift;
  }
  return out;
}

// BlendRows takes a 32-bit word of coverage for each pixel, with the same value in all four bytes:
// 0x80 becomes 0x80808080.
std::uint32_t InAllBytes(std::uint32_t coverage) { return coverage * 0x01010101u; }

// One row of `count` pixels from the row's first.
void BlendRow(Pixel* destination, const std::uint32_t* coverage, int count, Pixel color) {
  const platform::gdi::PixelRun run{0, count};
  platform::gdi::BlendRows(destination, count, coverage, count, &run, 1, color);
}

TEST(BlendRows, MixesEveryCoverageAsThePlainFormulaDoesForEveryRowLength) {
  // A new seed each run; the trace puts it into any failure message.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  for (int length = 0; length <= 9; ++length) {
    for (std::uint32_t first = 0; first < 256; ++first) {
      const Pixel color = random() & 0x00FFFFFFu;
      // One extra pixel on each side of the blended part, so a write before or past the row shows
      // up in the comparison.
      std::vector<Pixel> row(static_cast<std::size_t>(length) + 2), expected;
      std::vector<std::uint32_t> coverage(static_cast<std::size_t>(length));
      for (auto& pixel : row) pixel = random() & 0x00FFFFFFu;
      // Neighbours get different coverages, wrapping at 256: a first of 250 is followed by 31. As
      // first runs through 0 to 255, each position in the row meets every coverage.
      for (int k = 0; k < length; ++k) coverage[k] = InAllBytes((first + 37u * static_cast<unsigned>(k)) & 0xFF);
      expected = row;
      for (int k = 0; k < length; ++k) expected[k + 1] = ReferenceBlend(row[k + 1], coverage[k] & 0xFF, color);

      BlendRow(row.data() + 1, coverage.data(), length, color);
      ASSERT_EQ(row, expected) << "length " << length << ", first coverage " << first;
    }
  }
}

TEST(BlendRows, FullCoverageGivesTheColourAndNoneLeavesThePixel) {
  std::vector<Pixel> row = {0x123456, 0xABCDEF, 0x000000, 0xFFFFFF, 0x808080};
  // The blend works in place, so the comparison needs a copy taken earlier.
  const std::vector<Pixel> before = row;
  std::vector<std::uint32_t> none(row.size(), 0), full(row.size(), InAllBytes(255));
  BlendRow(row.data(), none.data(), static_cast<int>(row.size()), 0xFF00FF);
  EXPECT_EQ(row, before);
  BlendRow(row.data(), full.data(), static_cast<int>(row.size()), 0xFF00FF);
  EXPECT_EQ(row, std::vector<Pixel>(row.size(), 0xFF00FF));
}

// Each row blends its own run, its pixels and its coverage each a stride further on; nothing
// else of any row changes.
TEST(BlendRows, BlendsEachRowsRunAndNothingElse) {
  // Both strides differ from each other and from most run lengths, so mixing them up reads or
  // writes the wrong place.
  constexpr int STRIDE = 13, COVERAGE_STRIDE = 9, ROWS = 4;
  const platform::gdi::PixelRun runs[ROWS] = {{0, 9}, {2, 5}, {4, 0}, {1, 3}};
  std::vector<Pixel> image(STRIDE * ROWS);
  std::vector<std::uint32_t> coverage(COVERAGE_STRIDE * ROWS);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = 0x00102030u + static_cast<Pixel>(i) * 0x00030507u;
  for (std::size_t i = 0; i < coverage.size(); ++i) coverage[i] = InAllBytes((40 + 23 * static_cast<unsigned>(i)) & 0xFF);
  const Pixel color = 0x00C08040u;
  std::vector<Pixel> expected = image;
  // A run's start shifts pixels and coverage alike. Row 1 with {2, 5} changes pixels 15 to 19
  // using coverage 11 to 15; row 2 with an empty run changes nothing.
  for (int row = 0; row < ROWS; ++row)
    for (int k = runs[row].start; k < runs[row].start + runs[row].count; ++k)
      expected[row * STRIDE + k] = ReferenceBlend(image[row * STRIDE + k], coverage[row * COVERAGE_STRIDE + k] & 0xFF, color);

  platform::gdi::BlendRows(image.data(), STRIDE, coverage.data(), COVERAGE_STRIDE, runs, ROWS, color);
  EXPECT_EQ(image, expected);
}

}  // namespace
