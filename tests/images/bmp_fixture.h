// Writes Windows bitmaps (file or packed form) from plain pixel values, for the decoder tests.
#pragma once

#include <cstdint>
#include <vector>

namespace images_test {

struct BmpFixture {
  std::uint32_t headerSize = 40;  // 12 core, 40 basic, 108 version 4, 124 version 5
  std::int32_t width = 0;
  std::int32_t height = 0;        // negative: rows stored top-down
  std::uint16_t bitsPerPixel = 24;
  std::uint32_t compression = 0;  // 0 none, 3 colour masks
  std::uint32_t masks[3] = {};    // red, green, blue; written when compression is 3
  std::uint32_t colorsUsed = 0;
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB
  // One value per pixel, top row first: a palette index, a packed 16- or 32-bit value, or
  // 0x00RRGGBB for 24 bits.
  std::vector<std::uint32_t> values;
  bool fileHeader = true;
};

std::vector<std::uint8_t> EncodeBmp(const BmpFixture& fixture);

// Little-endian field writes for making damaged bitmaps.
void Put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value);
void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value);

}  // namespace images_test
