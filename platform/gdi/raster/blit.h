// The blit engine: clips a copy between two images, then runs it row by row.
#pragma once

#include <optional>

#include "gdi/objects/objects.h"
#include "gdi/pixels/pixel_buffer.h"
#include "gdi/pixels/raster_rows.h"

namespace platform::gdi {

// Destination rectangle (x, y, width, height) shows source rectangle (sourceX, sourceY,
// sourceWidth, sourceHeight), stretched by nearest neighbour; source pixels equal to `key`, when
// given, leave the destination unchanged. Sizes must be positive.
struct BlitRequest {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int sourceX = 0;
  int sourceY = 0;
  int sourceWidth = 0;
  int sourceHeight = 0;
  std::optional<Pixel> key;
};

// The same request drawn on an image whose top left pixel is `origin` of the one it was made for.
inline BlitRequest SeenFrom(BlitRequest request, POINT origin) {
  request.x -= origin.x;
  request.y -= origin.y;
  return request;
}

// Draws only where both rectangles lie inside their images; `source` may be `destination`.
void Blit(PixelBuffer& destination, const PixelBuffer& source, const BlitRequest& request);
// The same from a bitmap's own pixels: a keyed blit copies only the runs of each row that are not
// the key (gdi/frame/opaque_runs.h), and never reads the destination.
void Blit(PixelBuffer& destination, const Bitmap& source, const BlitRequest& request);

}  // namespace platform::gdi
