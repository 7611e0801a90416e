// Reads the headers, palette and rows of a Windows bitmap, checking every offset against the data.
#include "shell/bmp_decoder.h"

#include <bit>
#include <vector>

namespace platform::shell {
namespace {

// Turns a bitmap held in memory into 0x00RRGGBB pixels, or into nothing when its data does not
// hold up. Both entry points run ReadHeader, which gathers size, depth, masks and palette into a
// Layout, and then DecodeRows, which makes sure that the rows fit before it allocates the image.
// They differ in where the header starts and in how the start of the pixels is found.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kCompressionNone = 0;
constexpr std::uint32_t kCompressionBitfields = 3;

// Little-endian and without a bounds check of its own: callers must first make sure that the bytes
// exist.
std::uint32_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] | (std::uint32_t{bytes[at + 1]} << 8);
}
std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return Read16(bytes, at) | (Read16(bytes, at + 2) << 16);
}

// One colour channel of a packed pixel: where its bits sit and how to widen them to 8 bits.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  // Scales with rounding so that the largest value becomes 255: with 5 bits, 31 gives 255 and 16
  // gives (16 * 255 + 15) / 31 = 132.
  std::uint32_t Extract(std::uint32_t pixel) const {
    // An empty mask would otherwise make `largest` 0 and divide by it.
    if (bits == 0) return 0;
    const std::uint32_t value = (pixel & mask) >> shift;
    // Wider channels keep their top 8 bits, so a 10-bit 1023 becomes 255.
    if (bits >= 8) return value >> (bits - 8);
    const std::uint32_t largest = (std::uint32_t{1} << bits) - 1;
    return (value * 255 + largest / 2) / largest;
  }
};

// A mask must be one run of bits, as the format defines it.
std::optional<Channel> ChannelFromMask(std::uint32_t mask) {
  Channel channel;
  channel.mask = mask;
  // Leaves before the shift below, which would be by 32 for a zero mask and so undefined.
  if (mask == 0) return channel;
  channel.shift = std::countr_zero(mask);
  const std::uint32_t run = mask >> channel.shift;
  // A single run shares no bit with itself plus one: 0x7C00 shifts down to 0x1F, and 0x1F & 0x20
  // is 0. A mask with a gap, such as 0x5, leaves 0x5 & 0x6 = 4 and is refused.
  if ((run & (run + 1)) != 0) return std::nullopt;
  channel.bits = std::popcount(run);
  return channel;
}

// The sizes are 64-bit so that even the most negative 32-bit height can be negated.
struct Layout {
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative: rows top-down
  std::uint32_t bitsPerPixel = 0;
  std::uint32_t compression = kCompressionNone;
  std::uint32_t masks[3] = {};
  bool masksGiven = false;
  std::vector<std::uint32_t> palette;  // 0x00RRGGBB
};

// Reads the header and palette that start at `at`; `pixelsAt` is where the bits start when they
// directly follow the palette (the packed form).
std::optional<Layout> ReadHeader(std::span<const std::uint8_t> bytes, std::size_t at,
                                 std::size_t* pixelsAt) {
  if (bytes.size() < at + 4) return std::nullopt;
  const std::uint32_t headerSize = Read32(bytes, at);
  // The core header, the basic one, the ones adding masks (52, 56) and versions 4 and 5.
  const bool knownHeader = headerSize == kCoreHeaderSize || headerSize == kInfoHeaderSize ||
                           headerSize == 52 || headerSize == 56 || headerSize == 108 ||
                           headerSize == 124;
  // The test for four bytes above keeps this subtraction from wrapping.
  if (!knownHeader || bytes.size() - at < headerSize) return std::nullopt;

  Layout layout;
  std::size_t next = at + headerSize;
  std::size_t paletteEntrySize = 4;
  std::uint64_t paletteCount = 0;
  std::uint32_t planes = 0;
  // The core header has unsigned 16-bit sizes, three-byte palette entries and no colour count, so
  // its palette is always taken as full.
  if (headerSize == kCoreHeaderSize) {
    layout.width = Read16(bytes, at + 4);
    layout.height = Read16(bytes, at + 6);
    planes = Read16(bytes, at + 8);
    layout.bitsPerPixel = Read16(bytes, at + 10);
    paletteEntrySize = 3;
    if (layout.bitsPerPixel <= 8) paletteCount = std::uint64_t{1} << layout.bitsPerPixel;
  } else {
    layout.width = static_cast<std::int32_t>(Read32(bytes, at + 4));
    layout.height = static_cast<std::int32_t>(Read32(bytes, at + 8));
    planes = Read16(bytes, at + 12);
    layout.bitsPerPixel = Read16(bytes, at + 14);
    layout.compression = Read32(bytes, at + 16);
    const std::uint32_t colorsUsed = Read32(bytes, at + 32);
    if (layout.compression == kCompressionBitfields) {
      // The masks are part of the larger headers, and follow the basic header otherwise.
      const std::size_t masksAt = at + kInfoHeaderSize;
      // Here the masks lie outside the header, so the palette starts 12 bytes later.
      if (headerSize == kInfoHeaderSize) {
        if (bytes.size() - next < 12) return std::nullopt;
        next += 12;
      }
      for (int i = 0; i < 3; ++i) layout.masks[i] = Read32(bytes, masksAt + 4 * i);
      layout.masksGiven = true;
    }
    // A count of 0 means a full palette, 256 entries at 8 bits. Deeper pixels may carry a palette
    // too; it is not loaded, but its size still moves the start of packed pixels.
    if (layout.bitsPerPixel <= 8)
      paletteCount = colorsUsed != 0 ? colorsUsed : std::uint64_t{1} << layout.bitsPerPixel;
    else
      paletteCount = colorsUsed;
  }

  const std::uint32_t bits = layout.bitsPerPixel;
  const bool paletted = bits == 1 || bits == 2 || bits == 4 || bits == 8;
  const bool packed = bits == 16 || bits == 24 || bits == 32;
  if (planes != 1 || (!paletted && !packed)) return std::nullopt;
  if (layout.compression != kCompressionNone &&
      !(layout.compression == kCompressionBitfields && (bits == 16 || bits == 32)))
    return std::nullopt;
  if (paletted && paletteCount > (std::uint64_t{1} << bits)) return std::nullopt;

  // In 64 bits even the largest 32-bit count times 4 cannot wrap, so the size test below holds.
  const std::uint64_t paletteBytes = paletteCount * paletteEntrySize;
  if (bytes.size() - next < paletteBytes) return std::nullopt;
  if (paletted) {
    for (std::uint64_t i = 0; i < paletteCount; ++i) {
      const std::size_t entry = next + i * paletteEntrySize;
      // Entries are stored blue, green, red; a fourth byte is skipped.
      layout.palette.push_back((std::uint32_t{bytes[entry + 2]} << 16) |
                               (std::uint32_t{bytes[entry + 1]} << 8) | bytes[entry]);
    }
  }
  *pixelsAt = next + paletteBytes;
  return layout;
}

std::optional<DecodedImage> DecodeRows(std::span<const std::uint8_t> bytes, std::size_t pixelsAt,
                                       const Layout& layout) {
  const std::int64_t width = layout.width;
  const std::int64_t height = layout.height < 0 ? -layout.height : layout.height;
  if (width <= 0 || height <= 0 || !AcceptableImageSize(width, height)) return std::nullopt;
  const std::uint32_t bits = layout.bitsPerPixel;
  // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4 gives
  // 16 bytes.
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  // Dividing the bytes that remain avoids a product of stride and height that could overflow. The
  // row loop relies on this check for all its reads.
  if (pixelsAt > bytes.size() || (bytes.size() - pixelsAt) / stride < static_cast<std::uint64_t>(height))
    return std::nullopt;

  // Defaults for when the header gives no masks: 8 bits a channel, or 5 bits each for 16-bit
  // pixels.
  std::uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
  if (bits == 16) {
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  }
  if (layout.masksGiven)
    for (int i = 0; i < 3; ++i) masks[i] = layout.masks[i];
  Channel channels[3];
  for (int i = 0; i < 3; ++i) {
    std::optional<Channel> channel = ChannelFromMask(masks[i]);
    if (!channel) return std::nullopt;
    channels[i] = *channel;
  }

  DecodedImage image;
  image.pixels = gdi::PixelBuffer(static_cast<int>(width), static_cast<int>(height));
  for (std::int64_t row = 0; row < height; ++row) {
    // Bottom-up rows start with the lowest: with a height of 3, stored row 0 goes to y = 2.
    const std::int64_t y = layout.height < 0 ? row : height - 1 - row;
    const std::uint8_t* source = bytes.data() + pixelsAt + row * stride;
    std::uint32_t* target = &image.pixels.at(0, static_cast<int>(y));
    for (std::int64_t x = 0; x < width; ++x) {
      std::uint32_t pixel = 0;
      if (bits <= 8) {
        const std::uint64_t bitAt = static_cast<std::uint64_t>(x) * bits;
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 gives bitAt 12: byte 1,
        // shifted by 8 - 4 - 4 = 0, its low half.
        const std::uint32_t index = (source[bitAt / 8] >> (8 - bits - bitAt % 8)) & ((1u << bits) - 1);
        // An index past the palette shows black, as an unset palette entry would.
        pixel = index < layout.palette.size() ? layout.palette[index] : 0;
      } else if (bits == 24) {
        const std::uint8_t* bgr = source + x * 3;
        pixel = (std::uint32_t{bgr[2]} << 16) | (std::uint32_t{bgr[1]} << 8) | bgr[0];
      } else {
        const std::uint32_t packed = bits == 16 ? Read16(bytes, pixelsAt + row * stride + x * 2)
                                                : Read32(bytes, pixelsAt + row * stride + x * 4);
        pixel = (channels[0].Extract(packed) << 16) | (channels[1].Extract(packed) << 8) |
                channels[2].Extract(packed);
      }
      target[x] = pixel;
    }
  }
  return image;
}

}  // namespace

std::optional<DecodedImage> DecodeBmp(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kFileHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
  std::size_t afterPalette = 0;
  std::optional<Layout> layout = ReadHeader(bytes, kFileHeaderSize, &afterPalette);
  if (!layout) return std::nullopt;
  // A file says where its bits start; they may not begin inside the headers or the palette.
  const std::uint32_t pixelsAt = Read32(bytes, 10);
  // A gap between the palette and the bits is allowed; DecodeRows checks the other end.
  if (pixelsAt < afterPalette) return std::nullopt;
  return DecodeRows(bytes, pixelsAt, *layout);
}

std::optional<DecodedImage> DecodePackedDib(std::span<const std::uint8_t> bytes) {
  std::size_t pixelsAt = 0;
  // There is no file header, so the bitmap header starts at 0 and the offset ReadHeader works out
  // is used as it is.
  std::optional<Layout> layout = ReadHeader(bytes, 0, &pixelsAt);
  if (!layout) return std::nullopt;
  return DecodeRows(bytes, pixelsAt, *layout);
}

}  // namespace platform::shell
