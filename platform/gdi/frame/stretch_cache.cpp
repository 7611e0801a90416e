// The last stretch of a bitmap over a whole image, kept for the next frame that asks for it.
#include "gdi/frame/stretch_cache.h"

#include "gdi/frame/pixel_loans.h"

namespace platform::gdi {
namespace {

struct KeptStretch {
  std::uint64_t stamp = 0;
  BlitRequest request;
  PixelBuffer pixels;

  bool Holds(const Bitmap& source, const BlitRequest& asked) const {
    return stamp == source.stamp && request.x == asked.x && request.y == asked.y && request.width == asked.width &&
           request.height == asked.height && request.sourceX == asked.sourceX && request.sourceY == asked.sourceY &&
           request.sourceWidth == asked.sourceWidth && request.sourceHeight == asked.sourceHeight;
  }
  // Whether the kept pixels reach over `image` placed at `origin`.
  bool Covers(const PixelBuffer& image, POINT origin) const {
    return origin.x >= 0 && origin.y >= 0 && origin.x + image.width <= pixels.width &&
           origin.y + image.height <= pixels.height;
  }
};

}  // namespace

void StretchOverWhole(PixelBuffer& image, Bitmap& source, const BlitRequest& request, POINT origin) {
  ReclaimPixels(source);
  const bool stretched = request.width != request.sourceWidth || request.height != request.sourceHeight;
  // A copy reads as many pixels as it writes, a stretch only those of its source: only a stretch
  // whose source has no fewer pixels than the image is cheaper copied.
  const bool cheaper = static_cast<std::int64_t>(request.sourceWidth) * request.sourceHeight >=
                       static_cast<std::int64_t>(image.width) * image.height;
  thread_local KeptStretch kept;
  const bool whole = origin.x == 0 && origin.y == 0;
  if (stretched && kept.Holds(source, request) && kept.Covers(image, origin) &&
      (!whole || (cheaper && image.width == kept.pixels.width && image.height == kept.pixels.height))) {
    for (int y = 0; y < image.height; ++y)
      CopyRow(image.row(y), &kept.pixels.at(origin.x, origin.y + y), image.width);
    return;
  }
  Blit(image, source.buffer, SeenFrom(request, origin));
  // Only a whole frame's stretch is kept: a part of one is drawn when the rest stays as it was.
  if (!stretched || !cheaper || !whole) return;
  kept.stamp = source.stamp;
  kept.request = request;
  kept.pixels.width = image.width;
  kept.pixels.height = image.height;
  kept.pixels.pixels = image.pixels;
}

}  // namespace platform::gdi
