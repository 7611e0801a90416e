// Writes PNG files of any colour type and bit depth from plain samples, for the decoder tests.
#pragma once

#include <cstdint>
#include <vector>

namespace images_test {

struct PaletteEntry {
  std::uint8_t red, green, blue;
};

struct PngFixture {
  int width = 0;
  int height = 0;
  int colorType = 0;  // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
  int bitDepth = 8;
  bool interlaced = false;
  // Row by row, channel by channel, each sample in the range of the bit depth.
  std::vector<std::uint16_t> samples;
  std::vector<PaletteEntry> palette;
  // tRNS: one alpha per palette entry, or the one grey / RGB sample value that is transparent.
  std::vector<std::uint8_t> paletteAlpha;
  std::vector<std::uint16_t> transparentSample;
  // A gAMA chunk, in units of 1/100000 (45455 is the usual 1/2.2); 0 for none.
  std::uint32_t gamma = 0;
};

int ChannelsOf(int colorType);

// The encoded file; throws std::runtime_error when libspng refuses the fixture.
std::vector<std::uint8_t> EncodePng(const PngFixture& fixture);

}  // namespace images_test
