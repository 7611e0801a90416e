// The last stretch of a bitmap over a whole image, kept for the next frame that asks for it.
#pragma once

#include "gdi/objects/objects.h"
#include "gdi/raster/blit.h"

namespace platform::gdi {

// Blits `source` over all of `image` (the request covers it whole and has no key). A frame's
// background stretched to a screen of another shape is the same every frame, so the stretched
// pixels are kept while the bitmap keeps its stamp, and copied where that costs less than
// stretching: where the source has no fewer pixels than the image. `image` may be a part of the
// image the request covers, whose top left pixel is pixel `origin` of it.
void StretchOverWhole(PixelBuffer& image, Bitmap& source, const BlitRequest& request, POINT origin);

}  // namespace platform::gdi
