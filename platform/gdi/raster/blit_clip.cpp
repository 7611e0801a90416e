// Clipping of a blit: the range of destination pixels that lie inside both images.
#include "gdi/raster/blit_clip.h"

#include <algorithm>

namespace platform::gdi {
namespace {

using Wide = std::int64_t;

Wide FloorDivide(Wide numerator, Wide denominator) {
  Wide quotient = numerator / denominator;
  return (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) ? quotient - 1 : quotient;
}

Wide CeilDivide(Wide numerator, Wide denominator) { return -FloorDivide(-numerator, denominator); }

// Source position of destination pixel i: source + floor((2i + 1) * sourceLength / (2 * length)),
// the source pixel under the destination pixel's centre.
Wide SourceOf(Wide i, Wide source, Wide sourceLength, Wide length) {
  return source + FloorDivide((2 * i + 1) * sourceLength, 2 * length);
}

}  // namespace

AxisSpan ClipAxis(Wide destination, Wide destinationLength, Wide destinationSize, Wide source,
                  Wide sourceLength, Wide sourceSize) {
  AxisSpan span;
  if (destinationLength <= 0 || sourceLength <= 0 || destinationSize <= 0 || sourceSize <= 0)
    return span;
  // Destination pixels inside the destination image.
  Wide first = std::max<Wide>(0, -destination);
  Wide end = std::min<Wide>(destinationLength, destinationSize - destination);
  // The smallest i whose source position is at least 0.
  if (source < 0) {
    Wide rounds = CeilDivide(-source * 2 * destinationLength, sourceLength);
    first = std::max(first, rounds / 2);
  }
  // One past the largest i whose source position is below sourceSize. Room beyond the source
  // rectangle changes nothing, and capping it keeps the products below within 64 bits.
  const Wide room = std::min(sourceSize - source, sourceLength);
  if (room <= 0) return span;
  Wide limit = FloorDivide(2 * destinationLength * room - 1, sourceLength);
  if (limit < 1) return span;
  end = std::min(end, (limit + 1) / 2);
  if (end <= first) return span;

  span.destinationStart = static_cast<int>(destination + first);
  span.count = static_cast<int>(end - first);
  span.sourceOrigin = static_cast<int>(source);
  span.sourceLength = static_cast<int>(sourceLength);
  span.destinationLength = static_cast<int>(destinationLength);
  span.skipped = static_cast<int>(first);
  return span;
}

int AxisSpan::FirstSource() const {
  return static_cast<int>(SourceOf(skipped, sourceOrigin, sourceLength, destinationLength));
}

int AxisSpan::LastSource() const {
  return static_cast<int>(SourceOf(skipped + count - 1, sourceOrigin, sourceLength, destinationLength));
}

void AxisSpan::SourcePositions(int* positions) const {
  // Steps the centre mapping with whole numbers: position = origin + numerator / denominator.
  const Wide denominator = 2 * static_cast<Wide>(destinationLength);
  const Wide numerator = (2 * static_cast<Wide>(skipped) + 1) * sourceLength;
  Wide whole = sourceOrigin + numerator / denominator;
  Wide remainder = numerator % denominator;
  const Wide stepWhole = (2 * static_cast<Wide>(sourceLength)) / denominator;
  const Wide stepRemainder = (2 * static_cast<Wide>(sourceLength)) % denominator;
  for (int k = 0; k < count; ++k) {
    positions[k] = static_cast<int>(whole);
    whole += stepWhole;
    remainder += stepRemainder;
    if (remainder >= denominator) {
      remainder -= denominator;
      ++whole;
    }
  }
}

}  // namespace platform::gdi
