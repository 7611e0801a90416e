// The per-row pixel routines: plain, stretched and keyed copies, fills and coverage blends.
#include "gdi/pixels/raster_rows.h"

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

void CopyRuns(Pixel* destination, const Pixel* source, const PixelRun* runs, int count, int from, int width) {
  const int end = from + width;
  for (int k = 0; k < count; ++k) {
    const int first = std::max(runs[k].start, from);
    const int last = std::min(runs[k].start + runs[k].count, end);
    if (first < last)
      std::memcpy(destination + (first - from), source + first, static_cast<std::size_t>(last - first) * sizeof(Pixel));
  }
}

namespace {

using Lanes8 = std::uint32_t __attribute__((vector_size(32)));

// Only GCC has a shuffle of lanes chosen at run time; elsewhere (clang, for WebAssembly) a lane
// at a time costs more than the plain loop, so no group of eight is planned there.
#if defined(__GNUC__) && !defined(__clang__)
constexpr bool kRunTimeShuffle = true;
#else
constexpr bool kRunTimeShuffle = false;
#endif

// The eight destination pixels of group `g` picked from the source row, from its first `first`.
// The vector passes by reference, which keeps the call the same with and without wide registers.
inline void PickEight(const Pixel* source, const StretchColumns& columns, int g, int first, Lanes8& picked) {
  Lanes8 pixels, lanes;
  std::memcpy(&pixels, source + first, sizeof pixels);
  std::memcpy(&lanes, columns.shuffles.data() + 8 * g, sizeof lanes);
#if defined(__GNUC__) && !defined(__clang__)
  picked = __builtin_shuffle(pixels, lanes);
#else
  for (int i = 0; i < 8; ++i) picked[i] = pixels[lanes[i] & 7];
#endif
}

}  // namespace

void PlanColumns(const int* positions, int count, StretchColumns& columns) {
  columns.positions = positions;
  columns.count = count;
  const int groups = count / 8;
  columns.firsts.resize(static_cast<std::size_t>(groups));
  columns.shuffles.assign(static_cast<std::size_t>(groups) * 8, 0);
  const int last = count > 0 ? positions[count - 1] : 0;
  for (int g = 0; g < groups; ++g) {
    const int* eight = positions + 8 * g;
    const int first = eight[0];
    // An enlarging stretch (the background on a screen wider than the skin, the tab bar's
    // strip) takes each eight destination pixels from at most eight neighbouring source pixels.
    const bool near = kRunTimeShuffle && eight[7] - first <= 7 && first + 7 <= last;
    columns.firsts[static_cast<std::size_t>(g)] = near ? first : -1;
    if (near)
      for (int k = 0; k < 8; ++k) columns.shuffles[static_cast<std::size_t>(8 * g + k)] = static_cast<std::uint32_t>(eight[k] - first);
  }
}

WIDE_ROUTINE void StretchRow(Pixel* __restrict destination, const Pixel* __restrict source,
                             const StretchColumns& columns) {
  const int* positions = columns.positions;
  const int groups = columns.count / 8;
  for (int g = 0; g < groups; ++g) {
    Pixel* to = destination + 8 * g;
    const int first = columns.firsts[static_cast<std::size_t>(g)];
    if (first < 0) {
      for (int k = 8 * g; k < 8 * g + 8; ++k) destination[k] = source[positions[k]];
      continue;
    }
    Lanes8 picked;
    PickEight(source, columns, g, first, picked);
    std::memcpy(to, &picked, sizeof picked);
  }
  for (int k = 8 * groups; k < columns.count; ++k) destination[k] = source[positions[k]];
}

WIDE_ROUTINE void KeyedRow(Pixel* __restrict destination, const Pixel* __restrict source, int count, Pixel key) {
  // Writing every pixel back, chosen or kept, lets the compiler run this loop several pixels at a time.
  for (int k = 0; k < count; ++k) {
    Pixel pixel = source[k];
    destination[k] = pixel != key ? pixel : destination[k];
  }
}

WIDE_ROUTINE void KeyedStretchRow(Pixel* __restrict destination, const Pixel* __restrict source,
                                  const StretchColumns& columns, Pixel key) {
  const int* positions = columns.positions;
  const int groups = columns.count / 8;
  const auto one = [&](int k) {
    Pixel pixel = source[positions[k]];
    destination[k] = pixel != key ? pixel : destination[k];
  };
  for (int g = 0; g < groups; ++g) {
    const int first = columns.firsts[static_cast<std::size_t>(g)];
    if (first < 0) {
      for (int k = 8 * g; k < 8 * g + 8; ++k) one(k);
      continue;
    }
    Lanes8 picked, under;
    PickEight(source, columns, g, first, picked);
    std::memcpy(&under, destination + 8 * g, sizeof under);
    const Lanes8 kept = reinterpret_cast<Lanes8>(picked == key);
    const Lanes8 mixed = (under & kept) | (picked & ~kept);
    std::memcpy(destination + 8 * g, &mixed, sizeof mixed);
  }
  for (int k = 8 * groups; k < columns.count; ++k) one(k);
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

WIDE_ROUTINE void BlendRows(Pixel* destination, int stride, const std::uint32_t* coverage, int coverageStride,
                            const PixelRun* runs, int rows, Pixel color) {
  const Pixel colors[4] = {color, color, color, color};
  Bytes16 colorBytes;
  std::memcpy(&colorBytes, colors, sizeof colorBytes);
  const Words16 over = __builtin_convertvector(colorBytes, Words16);
  for (int row = 0; row < rows; ++row) {
    Pixel* pixels = destination + static_cast<std::ptrdiff_t>(row) * stride + runs[row].start;
    const std::uint32_t* amounts = coverage + static_cast<std::ptrdiff_t>(row) * coverageStride + runs[row].start;
    const int count = runs[row].count;
    int k = 0;
    for (; k + 4 <= count; k += 4) {
      // A text's rows are mostly the gaps between its strokes, where no coverage leaves every
      // pixel exactly as it was: those four are not touched.
      if ((amounts[k] | amounts[k + 1] | amounts[k + 2] | amounts[k + 3]) == 0) continue;
      BlendFour(pixels + k, amounts + k, over);
    }
    for (; k < count; ++k) pixels[k] = BlendPixel(pixels[k], amounts[k] & 0xFFu, color);
  }
}

}  // namespace platform::gdi
