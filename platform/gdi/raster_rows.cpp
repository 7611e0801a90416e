// The per-row pixel routines: plain, stretched and keyed copies, fills and coverage blends.
#include "gdi/raster_rows.h"

#include <algorithm>
#include <cstring>

namespace platform::gdi {

// The keyed, stretched and blended rows run eight pixels (four for blends) a time on
// processors that can, fewer on the rest.
#if defined(__x86_64__) && defined(__GNUC__)
#define WIDE_ROUTINE __attribute__((target_clones("avx2", "default")))
#else
#define WIDE_ROUTINE
#endif

void CopyRow(Pixel* destination, const Pixel* source, int count) {
  std::memmove(destination, source, static_cast<std::size_t>(count) * sizeof(Pixel));
}

namespace {

using Lanes8 = std::uint32_t __attribute__((vector_size(32)));

// An enlarging stretch (the background on a screen wider than the skin, the tab bar's strip)
// takes each eight destination pixels from at most eight neighbouring source pixels: one load
// and one shuffle in place of eight loads. False, and nothing read, when the eight pixels at
// `positions` lie further apart or the load would reach past `last`, the row's last pixel read.
inline bool TakeEight(const Pixel* source, const int* positions, int last, Lanes8& picked) {
  // Only GCC has a shuffle of lanes chosen at run time; elsewhere (clang, for WebAssembly) the
  // plain loop after it is the faster way.
#if defined(__GNUC__) && !defined(__clang__)
  const int first = positions[0];
  if (positions[7] - first > 7 || first + 7 > last) return false;
  Lanes8 lanes, pixels;
  std::memcpy(&lanes, positions, sizeof lanes);
  std::memcpy(&pixels, source + first, sizeof pixels);
  picked = __builtin_shuffle(pixels, lanes - static_cast<std::uint32_t>(first));
  return true;
#else
  (void)source, (void)positions, (void)last, (void)picked;
  return false;
#endif
}

}  // namespace

WIDE_ROUTINE void StretchRow(Pixel* __restrict destination, const Pixel* __restrict source, const int* positions,
                             int count) {
  int k = 0;
  const int last = count > 0 ? positions[count - 1] : 0;
  for (Lanes8 picked; k + 8 <= count && TakeEight(source, positions + k, last, picked); k += 8)
    std::memcpy(destination + k, &picked, sizeof picked);
  for (; k < count; ++k) destination[k] = source[positions[k]];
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
  int k = 0;
  const int last = count > 0 ? positions[count - 1] : 0;
  for (Lanes8 picked; k + 8 <= count && TakeEight(source, positions + k, last, picked); k += 8) {
    Lanes8 under;
    std::memcpy(&under, destination + k, sizeof under);
    const Lanes8 kept = reinterpret_cast<Lanes8>(picked == key);
    const Lanes8 mixed = (under & kept) | (picked & ~kept);
    std::memcpy(destination + k, &mixed, sizeof mixed);
  }
  for (; k < count; ++k) {
    Pixel pixel = source[positions[k]];
    destination[k] = pixel != key ? pixel : destination[k];
  }
}

void FillRow(Pixel* destination, int count, Pixel color) { std::fill_n(destination, count, color); }

namespace {

// Four pixels' channels, one per lane, wide enough for a product of two channel values: one
// register of the wider processors.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Words16 = std::uint16_t __attribute__((vector_size(32)));

// Four pixels at `destination`, mixed by the four coverage words at `coverage`: each term
// x * a / 255 rounded in every lane, as BlendPixel works it. Vectors pass by reference, which
// keeps the call the same on processors with and without the wide registers.
inline void BlendFour(Pixel* destination, const std::uint32_t* coverage, const Words16& over) {
  Bytes16 under, amount;
  std::memcpy(&under, destination, sizeof under);
  std::memcpy(&amount, coverage, sizeof amount);
  const Words16 wide = __builtin_convertvector(amount, Words16);
  const Words16 ink = over * wide + 128;
  const Words16 rest = __builtin_convertvector(under, Words16) * (255 - wide) + 128;
  const Words16 mixed = ((ink + (ink >> 8)) >> 8) + ((rest + (rest >> 8)) >> 8);
  const Bytes16 result = __builtin_convertvector(mixed, Bytes16);
  std::memcpy(destination, &result, sizeof result);
}

}  // namespace

WIDE_ROUTINE void BlendRow(Pixel* destination, const std::uint32_t* coverage, int count, Pixel color) {
  const Pixel colors[4] = {color, color, color, color};
  Bytes16 colorBytes;
  std::memcpy(&colorBytes, colors, sizeof colorBytes);
  const Words16 over = __builtin_convertvector(colorBytes, Words16);
  int k = 0;
  for (; k + 4 <= count; k += 4) {
    // A text's rows are mostly the gaps between its strokes, where no coverage leaves every
    // pixel exactly as it was: those four are not touched.
    if ((coverage[k] | coverage[k + 1] | coverage[k + 2] | coverage[k + 3]) == 0) continue;
    BlendFour(destination + k, coverage + k, over);
  }
  for (; k < count; ++k) destination[k] = BlendPixel(destination[k], coverage[k] & 0xFFu, color);
}

}  // namespace platform::gdi
