// The last stretch of a bitmap over a whole image, kept for the next frame that asks for it.
#include "gdi/stretch_cache.h"

#include "gdi/pixel_loans.h"

namespace platform::gdi {
namespace {

struct KeptStretch {
  std::uint64_t stamp = 0;
  BlitRequest request;
  PixelBuffer pixels;

  bool Holds(const Bitmap& source, const BlitRequest& asked, const PixelBuffer& image) const {
    return stamp == source.stamp && pixels.width == image.width && pixels.height == image.height &&
           request.x == asked.x && request.y == asked.y && request.width == asked.width &&
           request.height == asked.height && request.sourceX == asked.sourceX && request.sourceY == asked.sourceY &&
           request.sourceWidth == asked.sourceWidth && request.sourceHeight == asked.sourceHeight;
  }
};

}  // namespace

void StretchOverWhole(PixelBuffer& image, Bitmap& source, const BlitRequest& request) {
  ReclaimPixels(source);
  const bool stretched = request.width != request.sourceWidth || request.height != request.sourceHeight;
  // A copy reads as many pixels as it writes, a stretch only those of its source: only a stretch
  // whose source has no fewer pixels than the image is cheaper copied.
  const bool cheaper = static_cast<std::int64_t>(request.sourceWidth) * request.sourceHeight >=
                       static_cast<std::int64_t>(image.width) * image.height;
  if (!stretched || !cheaper) {
    Blit(image, source.buffer, request);
    return;
  }
  thread_local KeptStretch kept;
  if (!kept.Holds(source, request, image)) {
    Blit(image, source.buffer, request);
    kept.stamp = source.stamp;
    kept.request = request;
    kept.pixels.width = image.width;
    kept.pixels.height = image.height;
    kept.pixels.pixels = image.pixels;
    return;
  }
  CopyRow(image.pixels.data(), kept.pixels.pixels.data(), image.width * image.height);
}

}  // namespace platform::gdi
