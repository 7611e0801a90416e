// Lays out a bitmap's file header, info header, masks, palette and padded rows.
#include "bmp_fixture.h"

#include <cstdlib>

namespace images_test {

// Builds the bytes of a bitmap from a plain description. EncodeBmp computes all offsets first,
// allocates the whole buffer filled with zeros, and then writes headers, masks, palette and rows
// into place. The two little-endian writers serve it and the tests that damage a finished bitmap;
// they overwrite existing bytes and never grow the vector, so the position must already be inside
// it.
void Put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = static_cast<std::uint8_t>(value);
  bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  Put16(bytes, at, value & 0xFFFF);
  Put16(bytes, at + 2, value >> 16);
}

std::vector<std::uint8_t> EncodeBmp(const BmpFixture& fixture) {
  const bool core = fixture.headerSize == 12;
  const std::size_t fileHeader = fixture.fileHeader ? 14 : 0;
  // Only the 40-byte header is followed by 12 extra bytes of masks. Larger headers already cover
  // that space, so counting it again would shift the palette and pixels.
  const bool masksAfterHeader = fixture.compression == 3 && fixture.headerSize == 40;
  const std::size_t paletteEntry = core ? 3 : 4;
  const std::size_t paletteAt = fileHeader + fixture.headerSize + (masksAfterHeader ? 12 : 0);
  const std::size_t pixelsAt = paletteAt + fixture.palette.size() * paletteEntry;
  const int rows = std::abs(fixture.height);
  // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32
  // gives 3, and the stride is 12.
  const std::size_t stride = (static_cast<std::size_t>(fixture.width) * fixture.bitsPerPixel + 31) / 32 * 4;
  // The zeros matter: padding and unused fields are never written, and pixels below 8 bits are
  // ORed in.
  std::vector<std::uint8_t> bytes(pixelsAt + stride * rows, 0);

  if (fixture.fileHeader) {
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    Put32(bytes, 10, static_cast<std::uint32_t>(pixelsAt));
  }
  const std::size_t h = fileHeader;
  Put32(bytes, h, fixture.headerSize);
  if (core) {
    Put16(bytes, h + 4, static_cast<std::uint32_t>(fixture.width));
    Put16(bytes, h + 6, static_cast<std::uint32_t>(fixture.height));
    Put16(bytes, h + 8, 1);
    Put16(bytes, h + 10, fixture.bitsPerPixel);
  } else {
    Put32(bytes, h + 4, static_cast<std::uint32_t>(fixture.width));
    // A negative height is stored in two's complement, so -2 becomes 0xFFFFFFFE.
    Put32(bytes, h + 8, static_cast<std::uint32_t>(fixture.height));
    Put16(bytes, h + 12, 1);
    Put16(bytes, h + 14, fixture.bitsPerPixel);
    Put32(bytes, h + 16, fixture.compression);
    Put32(bytes, h + 20, static_cast<std::uint32_t>(stride * rows));
    Put32(bytes, h + 32, fixture.colorsUsed);
    // Offset 40 suits both layouts: just after a basic header, or inside a version 4 or 5 header.
    if (fixture.compression == 3)
      for (int i = 0; i < 3; ++i) Put32(bytes, h + 40 + 4 * i, fixture.masks[i]);
  }
  for (std::size_t i = 0; i < fixture.palette.size(); ++i) {
    const std::uint32_t color = fixture.palette[i];
    // Entries are stored blue, green, red; a fourth byte, where there is one, stays zero.
    bytes[paletteAt + i * paletteEntry] = static_cast<std::uint8_t>(color);
    bytes[paletteAt + i * paletteEntry + 1] = static_cast<std::uint8_t>(color >> 8);
    bytes[paletteAt + i * paletteEntry + 2] = static_cast<std::uint8_t>(color >> 16);
  }
  for (int y = 0; y < rows; ++y) {
    // With a positive height the bottom row comes first, so the top row of two goes to stored row
    // 1.
    const int storedRow = fixture.height < 0 ? y : rows - 1 - y;
    std::uint8_t* row = bytes.data() + pixelsAt + stride * storedRow;
    for (int x = 0; x < fixture.width; ++x) {
      // `values` must hold at least width times rows entries, as nothing checks its size here.
      const std::uint32_t value = fixture.values[static_cast<std::size_t>(y) * fixture.width + x];
      const std::size_t at = static_cast<std::size_t>(x) * fixture.bitsPerPixel;
      switch (fixture.bitsPerPixel) {
        case 16:
          row[at / 8] = static_cast<std::uint8_t>(value);
          row[at / 8 + 1] = static_cast<std::uint8_t>(value >> 8);
          break;
        case 24:
        case 32:
          // Low byte first, so 0x00RRGGBB lands as blue, green, red.
          for (int b = 0; b < fixture.bitsPerPixel / 8; ++b)
            row[at / 8 + b] = static_cast<std::uint8_t>(value >> (8 * b));
          break;
        default:
          // The leftmost pixel takes the highest bits. At 4 bits, pixel 0 shifts by 4 and pixel 1
          // by 0; at 8 bits the shift is always 0. A value wider than its pixel would spill into
          // its neighbours.
          row[at / 8] |= static_cast<std::uint8_t>(value << (8 - fixture.bitsPerPixel - at % 8));
      }
    }
  }
  return bytes;
}

}  // namespace images_test
