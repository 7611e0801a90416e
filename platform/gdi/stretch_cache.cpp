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
  if (!stretched) {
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
