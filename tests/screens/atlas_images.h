// The committed atlases, decoded by libspng alone, so that expected pictures owe nothing to the
// platform's image loader.
#pragma once

#include <filesystem>

#include "gdi/pixel_buffer.h"

namespace screens_testing {

// art/generated in the source tree.
std::filesystem::path ArtFolder();

// An opaque 8-bit PNG file as 0x00RRGGBB pixels; throws when it cannot be decoded.
platform::gdi::PixelBuffer DecodePng(const std::filesystem::path& file);

// "skin.png" and "bar-skin.png" as committed, decoded once.
const platform::gdi::PixelBuffer& GameSkinAtlas();
const platform::gdi::PixelBuffer& BarSkinAtlas();

}  // namespace screens_testing
