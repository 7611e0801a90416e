// The state behind a device context: where it draws and what is selected into it.
#pragma once

#include "gdi/monochrome.h"
#include "gdi/objects.h"
#include "gdi/pixel_loans.h"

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

  // The pixels drawn on; for a memory context, those of the selected bitmap. Pixels lent from
  // or to them are settled first, so that whatever is drawn or read is the context's own.
  PixelBuffer& Surface() const {
    if (pixelsLent != 0) SettleLoans();
    return external != nullptr ? *external : bitmap->buffer;
  }
  void SettleLoans() const;
  bool DrawsOnStockBitmap() const { return external == nullptr && bitmap->stock; }
  bool DrawsMonochrome() const { return external == nullptr && bitmap->monochrome; }
  // The pixel that a pen, brush or text colour leaves on this context's surface.
  std::uint32_t Ink(std::uint32_t pixel) const { return DrawsMonochrome() ? NearestMonochrome(pixel) : pixel; }
};

// The live context behind a handle, or null.
DeviceContext* FindDeviceContext(HDC handle);

}  // namespace platform::gdi
