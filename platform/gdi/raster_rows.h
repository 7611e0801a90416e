// The per-row pixel routines every drawing call ends in; they trust their caller's clipping.
#pragma once

#include <cstdint>

namespace platform::gdi {

using Pixel = std::uint32_t;

// `count` pixels from `source`; the two rows may overlap.
void CopyRow(Pixel* destination, const Pixel* source, int count);
// Destination pixel k is source[positions[k]].
void StretchRow(Pixel* destination, const Pixel* source, const int* positions, int count);
// As CopyRow, leaving out source pixels equal to `key`; the rows must not overlap.
void KeyedRow(Pixel* destination, const Pixel* source, int count, Pixel key);
// As StretchRow, leaving out source pixels equal to `key`.
void KeyedStretchRow(Pixel* destination, const Pixel* source, const int* positions, int count,
                     Pixel key);
void FillRow(Pixel* destination, int count, Pixel color);
// Mixes `color` over each pixel by its coverage, 0 (unchanged) to 255 (all `color`).
void BlendRow(Pixel* destination, const std::uint8_t* coverage, int count, Pixel color);

}  // namespace platform::gdi
