// Test images: a memory device context with its own bitmap, patterned pixels, a reference blit.
#include "image_context.h"

#include <cmath>
#include <stdexcept>

namespace gdi_testing {

ImageContext::ImageContext(PixelBuffer pixels)
    : dc_(CreateCompatibleDC(nullptr)), bitmap_(platform::gdi::CreateBitmapFromBuffer(std::move(pixels))) {
  if (dc_ == nullptr || bitmap_ == nullptr) throw std::runtime_error("cannot make a test image");
  original_ = SelectObject(dc_, bitmap_);
}

ImageContext::~ImageContext() {
  SelectObject(dc_, original_);
  DeleteDC(dc_);
  DeleteObject(bitmap_);
}

PixelBuffer Pattern(int width, int height, std::uint32_t salt, std::uint32_t avoided) {
  PixelBuffer image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel = ((static_cast<std::uint32_t>(y) << 8) ^ static_cast<std::uint32_t>(x) ^
                             (salt << 16)) & 0x00FFFFFF;
      if (pixel == avoided) pixel ^= 0x800000;
      image.at(x, y) = pixel;
    }
  }
  return image;
}

void ReferenceBlit(PixelBuffer& destination, const PixelBuffer& source, const Blit& blit,
                   std::optional<std::uint32_t> key) {
  const PixelBuffer original = source;
  for (int j = 0; j < blit.height; ++j) {
    for (int i = 0; i < blit.width; ++i) {
      const long long dx = static_cast<long long>(blit.x) + i;
      const long long dy = static_cast<long long>(blit.y) + j;
      const long long sx = blit.sourceX + static_cast<long long>(std::floor((i + 0.5) * blit.sourceWidth / blit.width));
      const long long sy = blit.sourceY + static_cast<long long>(std::floor((j + 0.5) * blit.sourceHeight / blit.height));
      if (dx < 0 || dy < 0 || dx >= destination.width || dy >= destination.height) continue;
      if (sx < 0 || sy < 0 || sx >= original.width || sy >= original.height) continue;
      const std::uint32_t pixel = original.at(static_cast<int>(sx), static_cast<int>(sy));
      if (key && pixel == *key) continue;
      destination.at(static_cast<int>(dx), static_cast<int>(dy)) = pixel;
    }
  }
}

}  // namespace gdi_testing
