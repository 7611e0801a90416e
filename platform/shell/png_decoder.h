// Decodes PNG files: every colour type and bit depth, interlaced or not.
#pragma once

#include <optional>
#include <span>

#include "shell/image_decoder.h"

namespace platform::shell {

inline constexpr std::uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Nothing for a truncated or malformed file (bad checksums included) or an oversized image.
std::optional<DecodedImage> DecodePng(std::span<const std::uint8_t> bytes);

}  // namespace platform::shell
