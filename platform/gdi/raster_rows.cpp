// The per-row pixel routines: plain, stretched and keyed copies, fills and coverage blends.
#include "gdi/raster_rows.h"

#include <algorithm>
#include <cstring>

namespace platform::gdi {
namespace {

// x * a / 255, rounded, for x and a in 0..255.
inline std::uint32_t Scale(std::uint32_t x, std::uint32_t a) {
  std::uint32_t t = x * a + 128;
  return (t + (t >> 8)) >> 8;
}

inline std::uint32_t MixChannel(std::uint32_t under, std::uint32_t over, std::uint32_t coverage) {
  return Scale(over, coverage) + Scale(under, 255 - coverage);
}

}  // namespace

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

void BlendRow(Pixel* destination, const std::uint8_t* coverage, int count, Pixel color) {
  const std::uint32_t red = (color >> 16) & 0xFF;
  const std::uint32_t green = (color >> 8) & 0xFF;
  const std::uint32_t blue = color & 0xFF;
  for (int k = 0; k < count; ++k) {
    const std::uint32_t amount = coverage[k];
    if (amount == 0) continue;
    if (amount == 255) {
      destination[k] = color;
      continue;
    }
    const Pixel under = destination[k];
    destination[k] = (MixChannel((under >> 16) & 0xFF, red, amount) << 16) |
                     (MixChannel((under >> 8) & 0xFF, green, amount) << 8) |
                     MixChannel(under & 0xFF, blue, amount);
  }
}

}  // namespace platform::gdi
