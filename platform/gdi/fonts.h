// Realising a font description as a face, and measuring text with it.
#pragma once

#include <string_view>
#include <vector>

#include "gdi/device_context.h"
#include "gdi/font_face.h"

namespace platform::gdi {

// The face a font renders with, opened on first use for the stock font; null when no font file
// can be found at all.
FontFace* FaceOf(Font& font);

// The characters of a wide text: surrogate pairs joined, unpaired halves replaced by U+FFFD.
void DecodeText(std::u16string_view text, std::vector<char32_t>& characters);

// The sum of the glyph advances: how far the pen moves over the characters.
int MeasureRun(FontFace& face, const char32_t* characters, std::size_t count);

}  // namespace platform::gdi
