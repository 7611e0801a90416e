// The per-row pixel routines: plain, stretched and keyed copies, fills and coverage blends.
#include "gdi/raster_rows.h"

#include <algorithm>
#include <cstring>

namespace platform::gdi {

// The keyed rows run eight pixels a time on processors that can, four on the rest.
#if defined(__x86_64__) && defined(__GNUC__)
#define WIDE_ROUTINE __attribute__((target_clones("avx2", "default")))
#else
#define WIDE_ROUTINE
#endif

void CopyRow(Pixel* destination, const Pixel* source, int count) {
  std::memmove(destination, source, static_cast<std::size_t>(count) * sizeof(Pixel));
}

void StretchRow(Pixel* destination, const Pixel* source, const int* positions, int count) {
  for (int k = 0; k < count; ++k) destination[k] = source[positions[k]];
}

WIDE_ROUTINE void KeyedRow(Pixel* __restrict destination, const Pixel* __restrict source, int count, Pixel key) {
  // Writing every pixel back, chosen or kept, lets the compiler run this loop several pixels at a time.
  for (int k = 0; k < count; ++k) {
    Pixel pixel = source[k];
    destination[k] = pixel != key ? pixel : destination[k];
  }
}

WIDE_ROUTINE void KeyedStretchRow(Pixel* __restrict destination, const Pixel* __restrict source, const int* positions,
                     int count, Pixel key) {
  for (int k = 0; k < count; ++k) {
    Pixel pixel = source[positions[k]];
    destination[k] = pixel != key ? pixel : destination[k];
  }
}

void FillRow(Pixel* destination, int count, Pixel color) { std::fill_n(destination, count, color); }

namespace {

// Two pixels' channels, one per lane, wide enough for a product of two channel values.
using Bytes8 = std::uint8_t __attribute__((vector_size(8)));
using Words8 = std::uint16_t __attribute__((vector_size(16)));

// x * a / 255 rounded in every lane, as BlendPixel works it.
inline Words8 ScaleLanes(Words8 x, Words8 a) {
  const Words8 t = x * a + 128;
  return (t + (t >> 8)) >> 8;
}

// Two pixels at `destination`, mixed by the two coverage words at `coverage`.
inline void BlendPair(Pixel* destination, const std::uint32_t* coverage, Words8 over) {
  Bytes8 under, amount;
  std::memcpy(&under, destination, sizeof under);
  std::memcpy(&amount, coverage, sizeof amount);
  const Words8 wide = __builtin_convertvector(amount, Words8);
  const Words8 mixed = ScaleLanes(over, wide) + ScaleLanes(__builtin_convertvector(under, Words8), 255 - wide);
  const Bytes8 result = __builtin_convertvector(mixed, Bytes8);
  std::memcpy(destination, &result, sizeof result);
}

}  // namespace

void BlendRow(Pixel* destination, const std::uint32_t* coverage, int count, Pixel color) {
  const Pixel colors[2] = {color, color};
  Bytes8 colorBytes;
  std::memcpy(&colorBytes, colors, sizeof colorBytes);
  const Words8 over = __builtin_convertvector(colorBytes, Words8);
  int k = 0;
  for (; k + 2 <= count; k += 2) BlendPair(destination + k, coverage + k, over);
  if (k < count) destination[k] = BlendPixel(destination[k], coverage[k] & 0xFFu, color);
}

}  // namespace platform::gdi
