// Turns the bytes of an image file (PNG or BMP) into opaque pixels, refusing what is unsafe to load.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "gdi/pixels/pixel_buffer.h"

namespace platform::shell {

// The largest image the loaders accept: each side at most 16384 pixels and the decoded image at
// most 256 MiB (4 bytes a pixel). Larger claims are refused from the header, before any pixel
// memory is allocated, so a tiny file cannot make the program reserve gigabytes.
inline constexpr std::uint32_t kMaxImageSide = 16384;
inline constexpr std::uint64_t kMaxImageBytes = std::uint64_t{256} << 20;

// True when an image of this size may be decoded.
bool AcceptableImageSize(std::uint64_t width, std::uint64_t height);

struct DecodedImage {
  // Opaque pixels; where the file had alpha, the colour is composited over black, so fully
  // transparent parts come out black.
  gdi::PixelBuffer pixels;
  // How many pixels of the file were fully transparent, and how many partly (both always 0 for
  // formats without alpha), so that tools can tell a skin author what the alpha turned into.
  std::uint64_t transparentPixels = 0;
  std::uint64_t partlyTransparentPixels = 0;
};

// Decodes a PNG (any colour type, bit depth and interlacing) or a BMP file, told apart by their
// signatures; nothing for a truncated, malformed, unsupported or oversized image.
std::optional<DecodedImage> DecodeImage(std::span<const std::uint8_t> bytes);

// Reads and decodes a file; nothing when it cannot be read or decoded.
std::optional<DecodedImage> DecodeImageFile(const std::filesystem::path& path);

}  // namespace platform::shell
