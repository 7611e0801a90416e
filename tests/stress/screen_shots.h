// The snaps a headless run wrote, and the parts of the screen the tests compare.
#pragma once

#include <filesystem>

#include "gdi/pixels/pixel_buffer.h"

namespace stress {

// The snap as pixels; an empty buffer (and a failure of the running test) when it cannot be read.
platform::gdi::PixelBuffer ReadSnap(const std::filesystem::path& file);

// Rows [top, bottom) of the image.
platform::gdi::PixelBuffer Rows(const platform::gdi::PixelBuffer& image, int top, int bottom);

// Whether any pixel of rows [top, bottom) is white: where the program's texts are drawn.
bool HasWhiteIn(const platform::gdi::PixelBuffer& image, int top, int bottom);

// The content rows of a 640-row screen: everything above the tab bar's highlight.
inline constexpr int CONTENT_BOTTOM = 540;
// The rows of the tab labels.
inline constexpr int LABELS_TOP = 626;
inline constexpr int SCREEN_BOTTOM = 640;

}  // namespace stress
