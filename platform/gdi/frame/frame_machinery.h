// The door to what makes a frame cheap: the steps kept undrawn, the pixels lent, and the caches.
// Each keeps something a drawing call would otherwise work out again, and each is only right
// while what ends it is kept to. Code outside this room reaches the machinery through here.
//
// Deferred steps (deferred_drawing.h)
//   keep: the steps that drew a frame bitmap whose first step covered it whole, undrawn, each
//         keyed by its kind, its values and the stamps of what it reads.
//   end:  drawn when the bitmap's pixels are needed (FindBitmapPixels, a context's Surface);
//         every bitmap's steps drawn before anything they read changes or goes (DeleteObject,
//         a context's SettlePixels, a bitmap that starts deferring); dropped undrawn when the
//         bitmap goes.
//   keep true: a call that draws on a deferring bitmap either keeps a step whose key names
//         everything it reads, or lets the steps be drawn first.
// Pixel loans (pixel_loans.h)
//   keep: a bitmap's pixels moved into a window's buffer in place of a whole-frame copy.
//   end:  ReclaimPixels before the bitmap is read or drawn on; SettleLoansOn before the buffer
//         is drawn on, resized or let go (DeleteDC of a buffer context); EndLoan when the bitmap
//         goes or starts deferring.
//   keep true: nothing reads a bitmap's or a buffer's pixels without settling its loans.
// Opaque runs (opaque_runs.h)
//   keep: for the last few keyed rectangles, the runs of each row that are not the key.
//   end:  the bitmap takes a new stamp or goes (DropOpaqueRuns).
//   keep true: whatever may change a bitmap's pixels gives it a new stamp first, as a
//         context's Surface does.
// Stretch cache (stretch_cache.h)
//   keep: in each thread, the last stretch of a bitmap over a whole image, by the bitmap's
//         stamp and the request.
//   end:  the bitmap takes a new stamp, or another whole-image stretch takes its place.
//   keep true: the same as for opaque runs; a part of a frame is never kept.
// Shape rows (shape_rows.h)
//   keep: in each thread, the rows of the last few rounded rectangles and of their insides, by
//         their corners, ellipse and pen width alone.
//   end:  only pushed out by newer shapes; what ShapeRowsOf gives is valid until its next call.
// Ink runs (ink_runs.h)
//   keep: with each glyph of a font face, the run of each coverage row that holds its ink.
//   end:  with the glyph: a glyph's coverage never changes once rendered.
#pragma once

#include "gdi/frame/deferred_drawing.h"
#include "gdi/frame/ink_runs.h"
#include "gdi/frame/opaque_runs.h"
#include "gdi/frame/pixel_loans.h"
#include "gdi/frame/shape_rows.h"
#include "gdi/frame/stretch_cache.h"
