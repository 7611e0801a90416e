// Decodes Windows bitmaps: BMP files and the packed form (header, palette, bits) of bitmap resources.
#pragma once

#include <optional>
#include <span>

#include "shell/image_decoder.h"

namespace platform::shell {

// Uncompressed 1, 2, 4 and 8 bits a pixel with a palette, 16 and 32 bits with or without colour
// masks, 24 bits; rows bottom-up or top-down. The alpha of 32-bit pixels is not used: bitmaps
// load opaque. Nothing for compressed, truncated, malformed or oversized bitmaps.
std::optional<DecodedImage> DecodeBmp(std::span<const std::uint8_t> bytes);
std::optional<DecodedImage> DecodePackedDib(std::span<const std::uint8_t> bytes);

}  // namespace platform::shell
