// A bitmap's pixels handed to a window's buffer in place of a copy, until either is used again.
#pragma once

#include <atomic>

#include "gdi/objects/objects.h"

namespace platform::gdi {

// How many bitmaps have their pixels lent now; every drawing call looks at it first, so while
// none are lent a call pays one load.
inline std::atomic<int> pixelsLent{0};

// Moves `bitmap`'s pixels into `holder`, an image of the same size, whose old pixels the bitmap
// keeps as spare memory: a whole-frame copy costs nothing. Until `holder` is drawn on again, the
// bitmap's pixels are those in `holder`.
void LendPixels(Bitmap& bitmap, PixelBuffer& holder);

// Before `bitmap`'s pixels are read or drawn on: a lent bitmap gets its own copy back.
void ReclaimPixels(Bitmap& bitmap);

// Before `holder` is drawn on, resized or let go: every bitmap lent to it gets its own copy.
void SettleLoansOn(const PixelBuffer& holder);

// The bitmap is going away: its loan ends with nothing copied.
void EndLoan(const Bitmap& bitmap);

}  // namespace platform::gdi
