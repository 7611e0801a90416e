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

namespace {

using Lanes8 = std::uint32_t __attribute__((vector_size(32)));

// An enlarging stretch (the background on a screen wider than the skin, the tab bar's strip)
// takes each eight destination pixels from at most eight neighbouring source pixels: one load
// and one shuffle in place of eight loads. False, and nothing read, when the eight pixels at
// `positions` lie further apart or the load would reach past `last`, the row's last pixel read.
inline bool TakeEight(const Pixel* source, const int* positions, int last, Lanes8& picked) {
  const int first = positions[0];
  if (positions[7] - first > 7 || first + 7 > last) return false;
  Lanes8 lanes, pixels;
  std::memcpy(&lanes, positions, sizeof lanes);
  std::memcpy(&pixels, source + first, sizeof pixels);
  picked = __builtin_shuffle(pixels, lanes - static_cast<std::uint32_t>(first));
  return true;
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
