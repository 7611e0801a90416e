// StretchBlt's mirror images: a source read backwards along an axis whose sides' signs differ.
#include "gdi/raster/blit_mirror.h"

#include <algorithm>
#include <cstdint>

namespace platform::gdi {
namespace {

// Turns a side of `length` from `start` into a positive one; the answer is whether it was negative.
// A negative source side reaches back from its corner; a negative destination side covers its
// corner pixel and the -length - 1 before it, so that x + width - 1 and -width mirror a picture
// onto the columns it would cover unmirrored.
bool MakePositive(int& start, int& length, bool coversCorner) {
  if (length >= 0) return false;
  start += length + (coversCorner ? 1 : 0);
  length = -length;
  return true;
}

// One source axis as staged: the source pixels [first, end) that lie in the image, read
// backwards when mirrored, and the source rectangle's start in staged pixels.
struct StagedAxis {
  int first;
  int end;
  bool mirrored;
  int start;

  static StagedAxis Of(int sourceStart, int sourceLength, int imageSize, bool mirrored) {
    const std::int64_t rectangleEnd = static_cast<std::int64_t>(sourceStart) + sourceLength;
    const int first = std::clamp(sourceStart, 0, imageSize);
    const int end = static_cast<int>(std::clamp<std::int64_t>(rectangleEnd, first, imageSize));
    // Mirrored, staged pixel 0 is the last source pixel in the image, which lies
    // rectangleEnd - end pixels in from the rectangle's far end.
    const int start = mirrored ? static_cast<int>(end - rectangleEnd) : sourceStart - first;
    return {first, end, mirrored, start};
  }
  int Size() const { return end - first; }
  int SourceOf(int staged) const { return mirrored ? end - 1 - staged : first + staged; }
};

}  // namespace

const PixelBuffer& MirrorWhereSignsDiffer(const PixelBuffer& source, BlitRequest& request, PixelBuffer& staged) {
  const bool mirrorX =
      MakePositive(request.x, request.width, true) != MakePositive(request.sourceX, request.sourceWidth, false);
  const bool mirrorY =
      MakePositive(request.y, request.height, true) != MakePositive(request.sourceY, request.sourceHeight, false);
  if (!mirrorX && !mirrorY) return source;
  const StagedAxis x = StagedAxis::Of(request.sourceX, request.sourceWidth, source.width, mirrorX);
  const StagedAxis y = StagedAxis::Of(request.sourceY, request.sourceHeight, source.height, mirrorY);
  staged.width = x.Size();
  staged.height = y.Size();
  staged.pixels.resize(static_cast<std::size_t>(staged.width) * staged.height);
  for (int row = 0; row < staged.height; ++row) {
    const Pixel* from = source.row(y.SourceOf(row));
    Pixel* to = staged.row(row);
    for (int column = 0; column < staged.width; ++column) to[column] = from[x.SourceOf(column)];
  }
  request.sourceX = x.start;
  request.sourceY = y.start;
  return staged;
}

}  // namespace platform::gdi
