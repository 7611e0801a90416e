// Where each row of a glyph's coverage has ink, found once so that draws skip the empty edges.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/pixels/raster_rows.h"

namespace platform::gdi {

// The run of each of `rows` coverage rows of `width` values that holds all the row's ink,
// lengthened into the uncovered values after it to a whole number of fours where the row has
// room, so that it blends four pixels at a time to its end; an inkless row's run is empty.
std::vector<PixelRun> FindInkRuns(const std::vector<std::uint32_t>& coverage, int width, int rows);

}  // namespace platform::gdi
