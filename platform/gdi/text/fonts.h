// Realising a font description as a face, and measuring text with it.
#pragma once

#include "gdi/objects/device_context.h"
#include "gdi/text/font_face.h"

namespace platform::gdi {

// The face a font renders with, opened on first use for the stock font; null when no font file
// can be found at all.
FontFace* FaceOf(Font& font);

// The sum of the glyph advances: how far the pen moves over the characters.
int MeasureRun(FontFace& face, const char32_t* characters, std::size_t count);

}  // namespace platform::gdi
