// StretchBlt's mirror images: a source read backwards along an axis whose sides' signs differ.
#pragma once

#include "gdi/raster/blit.h"

namespace platform::gdi {

// Makes every side of `request` positive, a negative side reaching back from its corner (in the
// destination, from the corner pixel itself). Along
// an axis where the source and destination sides have opposite signs the picture is mirrored:
// the part of `source` the rectangle covers is copied backwards into `staged`, and the request
// is pointed at it. Returns the image the request now reads.
const PixelBuffer& MirrorWhereSignsDiffer(const PixelBuffer& source, BlitRequest& request, PixelBuffer& staged);

}  // namespace platform::gdi
