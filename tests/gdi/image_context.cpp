// Test images: a memory device context with its own bitmap, patterned pixels, a reference blit.
#include "image_context.h"

#include <stdexcept>

namespace gdi_testing {

ImageContext::ImageContext(PixelBuffer pixels)
    : dc_(CreateCompatibleDC(nullptr)), bitmap_(platform::gdi::CreateBitmapFromBuffer(std::move(pixels))) {
  if (dc_ == nullptr || bitmap_ == nullptr) throw std::runtime_error("cannot make a test image");
  // The bitmap the context held before is remembered here because the destructor has to put it
  // back before it can delete this one.
  original_ = SelectObject(dc_, bitmap_);
}

ImageContext::~ImageContext() {
  // The order matters: selecting the old bitmap back releases ours from the context, so that
  // DeleteObject does not act on a bitmap still in use.
  SelectObject(dc_, original_);
  DeleteDC(dc_);
  DeleteObject(bitmap_);
}

PixelBuffer Pattern(int width, int height, std::uint32_t salt, std::uint32_t avoided) {
  PixelBuffer image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Each coordinate has its own bits: x in the low byte, y from bit 8, salt from bit 16. With
      // x = 3, y = 2 and salt 7 the pixel is 0x070203. Pixels stay distinct while x is below 256;
      // beyond that x runs into the bits of y.
      std::uint32_t pixel = ((static_cast<std::uint32_t>(y) << 8) ^ static_cast<std::uint32_t>(x) ^
                             (salt << 16)) & 0x00FFFFFF;
      // The default for avoided has its top byte set, so it never equals a masked pixel and
      // nothing is changed.
      if (pixel == avoided) pixel ^= 0x800000;
      image.at(x, y) = pixel;
    }
  }
  return image;
}

void ReferenceBlit(PixelBuffer& destination, const PixelBuffer& source, const Blit& blit,
                   std::optional<std::uint32_t> key) {
  // Exact for any int rectangle: (2i + 1) * length needs more than 64 bits at the extremes.
  __extension__ using Exact = __int128;
  auto sourceOf = [](Exact i, Exact origin, Exact length, Exact destinationLength) {
    const Exact numerator = (2 * i + 1) * length;
    const Exact denominator = 2 * destinationLength;
    return origin + numerator / denominator;  // both positive: division rounds down
  };
  // A copy is read throughout, so when source and destination are the same image, pixels already
  // written are not read back.
  const PixelBuffer original = source;
  for (int dy = 0; dy < destination.height; ++dy) {
    for (int dx = 0; dx < destination.width; ++dx) {
      const Exact i = static_cast<Exact>(dx) - blit.x;
      const Exact j = static_cast<Exact>(dy) - blit.y;
      // Passing this test also means the blit's width and height are above zero, so the divisions
      // below never divide by zero.
      if (i < 0 || j < 0 || i >= blit.width || j >= blit.height) continue;
      // For 2 source pixels stretched over 4, i = 1 gives 6 / 8 = 0 and i = 2 gives 10 / 8 = 1.
      const Exact sx = sourceOf(i, blit.sourceX, blit.sourceWidth, blit.width);
      const Exact sy = sourceOf(j, blit.sourceY, blit.sourceHeight, blit.height);
      if (sx < 0 || sy < 0 || sx >= original.width || sy >= original.height) continue;
      const std::uint32_t pixel = original.at(static_cast<int>(sx), static_cast<int>(sy));
      if (key && pixel == *key) continue;
      destination.at(dx, dy) = pixel;
    }
  }
}

}  // namespace gdi_testing
