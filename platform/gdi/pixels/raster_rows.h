// The per-row pixel routines every drawing call ends in; they trust their caller's clipping.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::gdi {

using Pixel = std::uint32_t;

// The columns of a stretched blit, worked out once for all its rows: destination pixel k shows
// source pixel positions[k]. Each eight destination pixels from 8g whose sources lie within
// eight neighbours, the row's last not passed, are one load of the eight from firsts[g] and one
// shuffle by the eight lanes from shuffles[8g]; a negative firsts[g] takes them one at a time.
struct StretchColumns {
  const int* positions = nullptr;
  int count = 0;
  std::vector<int> firsts;
  std::vector<std::uint32_t> shuffles;
};
void PlanColumns(const int* positions, int count, StretchColumns& columns);

// `count` pixels from `source`; the two rows may overlap.
void CopyRow(Pixel* destination, const Pixel* source, int count);
// Destination pixel k is source[positions[k]].
void StretchRow(Pixel* destination, const Pixel* source, const StretchColumns& columns);
// Pixels [start, start + count) of a row.
struct PixelRun {
  int start;
  int count;
};
// Copies what lies of each of the `count` runs (places from `source`) within the `width` pixels
// from place `from`, each to its place from `destination`, which shows place `from`; the rest of
// the destination row is neither read nor written.
void CopyRuns(Pixel* destination, const Pixel* source, const PixelRun* runs, int count, int from, int width);
// As CopyRow, leaving out source pixels equal to `key`; the rows must not overlap.
void KeyedRow(Pixel* destination, const Pixel* source, int count, Pixel key);
// As StretchRow, leaving out source pixels equal to `key`.
void KeyedStretchRow(Pixel* destination, const Pixel* source, const StretchColumns& columns, Pixel key);
void FillRow(Pixel* destination, int count, Pixel color);
// `color` mixed over `under` by `coverage`, 0 (unchanged) to 255 (all `color`): each channel
// over * coverage / 255 + under * (255 - coverage) / 255, each term rounded. Red and blue are
// worked side by side in one word; no field can carry into the next.
inline Pixel BlendPixel(Pixel under, std::uint32_t coverage, Pixel color) {
  const auto scale = [](std::uint32_t fields, std::uint32_t amount) {
    const std::uint32_t t = fields * amount + 0x00800080u;
    return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  };
  const std::uint32_t rest = 255 - coverage;
  const std::uint32_t redBlue = scale(color & 0x00FF00FFu, coverage) + scale(under & 0x00FF00FFu, rest);
  const std::uint32_t green = scale((color >> 8) & 0xFFu, coverage) + scale((under >> 8) & 0xFFu, rest);
  return redBlue | (green << 8);
}
// BlendPixel over runs of pixels, several at a time: row r blends runs[r] of the destination's
// row r (rows `stride` pixels apart) by the same run of coverage row r (`coverageStride` apart).
// Each coverage value is in all four bytes of its word.
void BlendRows(Pixel* destination, int stride, const std::uint32_t* coverage, int coverageStride,
               const PixelRun* runs, int rows, Pixel color);

}  // namespace platform::gdi
