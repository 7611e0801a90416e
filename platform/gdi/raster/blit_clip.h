// Clipping of a blit: turns destination and source rectangles into the spans that are drawn.
#pragma once

#include <cstdint>

namespace platform::gdi {

// One axis of a clipped blit. Destination pixel k (0 <= k < count) lies at destinationStart + k
// and shows the source pixel whose centre is nearest to its own, mapped between the rectangles.
struct AxisSpan {
  int destinationStart = 0;
  int count = 0;
  // The unclipped mapping: `destinationLength` pixels of the destination rectangle show
  // `sourceLength` pixels from `sourceOrigin`; the clipped span starts `skipped` pixels in.
  int sourceOrigin = 0;
  int sourceLength = 0;
  int destinationLength = 0;
  int skipped = 0;

  bool OneToOne() const { return sourceLength == destinationLength; }
  int FirstSource() const;
  int LastSource() const;
  // Writes the source position of each of the `count` destination pixels.
  void SourcePositions(int* positions) const;
};

struct BlitSpans {
  AxisSpan x;
  AxisSpan y;
  bool Empty() const { return x.count <= 0 || y.count <= 0; }
};

// Clips one axis to a destination of `destinationSize` and a source of `sourceSize` pixels:
// only destination pixels that are inside the destination and read a pixel inside the source
// remain. Sizes of the rectangles must be positive.
AxisSpan ClipAxis(std::int64_t destination, std::int64_t destinationLength, std::int64_t destinationSize,
                  std::int64_t source, std::int64_t sourceLength, std::int64_t sourceSize);

}  // namespace platform::gdi
