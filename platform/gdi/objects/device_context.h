// The state behind a device context: where it draws and what is selected into it.
#pragma once

#include "gdi/frame/frame_machinery.h"
#include "gdi/objects/objects.h"
#include "gdi/pixels/monochrome.h"

namespace platform::gdi {

struct DeviceContext {
  // Memory contexts draw into their selected bitmap; buffer contexts into a caller's buffer.
  Bitmap* bitmap = nullptr;
  PixelBuffer* external = nullptr;
  Brush* brush = nullptr;
  Pen* pen = nullptr;
  Font* font = nullptr;
  int backgroundMode = OPAQUE;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF backgroundColor = RGB(255, 255, 255);
  // Something was drawn through the context since it was made, over all of its pixels as far
  // as anyone knows; or only over `redrawn`, the parts where a frame copied to it changed.
  mutable bool drew = false;
  mutable std::vector<RECT> redrawn;

  // The pixels to draw on; for a memory context, those of the selected bitmap. Pixels lent from
  // or to them are settled and every frame's kept steps drawn first, so that what is drawn lands
  // on the context's own pixels and nothing kept reads them changed.
  PixelBuffer& Surface() const {
    if (pixelsLent != 0 || bitmapsDeferring != 0) SettlePixels();
    drew = true;
    PixelBuffer& image = external != nullptr ? *external : bitmap->buffer;
    if (external == nullptr) bitmap->stamp = NextStamp();
    image.drawing.reset();
    return image;
  }
  // The pixels to read, settled the same way.
  const PixelBuffer& Image() const {
    if (pixelsLent != 0 || bitmapsDeferring != 0) SettleLoans();
    return external != nullptr ? *external : bitmap->buffer;
  }
  void SettleLoans() const;
  void SettlePixels() const;
  bool DrawsOnStockBitmap() const { return external == nullptr && bitmap->stock; }
  bool DrawsMonochrome() const { return external == nullptr && bitmap->monochrome; }
  // The pixel that a pen, brush or text colour leaves on this context's surface.
  std::uint32_t Ink(std::uint32_t pixel) const { return DrawsMonochrome() ? NearestMonochrome(pixel) : pixel; }
};

// Runs `draw` on the context's pixels now, or keeps it, under the key `key()` makes and touching
// no pixel outside `bounds`, as a step of the frame the context draws on when that frame is being
// kept. `draw` takes the image and where its top left pixel lies in the frame.
template <typename MakeKey, typename Draw>
void DrawNowOrKeep(const DeviceContext& context, MakeKey key, const RECT& bounds, Draw draw) {
  if (context.external == nullptr && Deferring(*context.bitmap)) {
    Defer(*context.bitmap, {key(), bounds, std::move(draw)});
    return;
  }
  draw(context.Surface(), POINT{0, 0});
}

// The live context behind a handle, or null.
DeviceContext* FindDeviceContext(HDC handle);

}  // namespace platform::gdi
