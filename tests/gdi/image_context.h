// Test images: a memory device context with its own bitmap, patterned pixels, a reference blit.
#pragma once

#include <cstdint>
#include <optional>

#include "gdi/pixels/pixel_buffer.h"
#include "platform.h"

namespace gdi_testing {

using platform::gdi::PixelBuffer;

// A memory device context holding a bitmap made from `pixels`; both are released at the end.
class ImageContext {
 public:
  explicit ImageContext(PixelBuffer pixels);
  ~ImageContext();
  ImageContext(const ImageContext&) = delete;
  ImageContext& operator=(const ImageContext&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  const PixelBuffer& pixels() const { return *platform::gdi::FindBitmapPixels(bitmap_); }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ original_;
};

// An image whose pixels all differ from each other (for images of up to 65536 pixels) and none
// of which has the colour `avoided`.
PixelBuffer Pattern(int width, int height, std::uint32_t salt, std::uint32_t avoided = 0xFFFFFFFF);

// What a blit must do, pixel by pixel, in the plainest terms: every destination pixel of the
// rectangle that lies in the destination image takes the source pixel under its centre, when
// that one lies in the source image and is not the key.
struct Blit {
  int x, y, width, height;
  int sourceX, sourceY, sourceWidth, sourceHeight;
};
void ReferenceBlit(PixelBuffer& destination, const PixelBuffer& source, const Blit& blit,
                   std::optional<std::uint32_t> key);

}  // namespace gdi_testing
