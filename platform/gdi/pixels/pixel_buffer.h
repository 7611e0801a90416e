// A plain 32-bit image in host memory: what bitmaps, window surfaces and the screen are made of.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base.h"

namespace platform::gdi {

struct DrawnFrame;

// Each pixel is 0x00RRGGBB (bytes B, G, R, 0 in memory), rows top-down, no padding.
struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  // The steps of a frame drawn later (gdi/frame/deferred_drawing.h) that made these pixels, when
  // they are known to be all there is to them; drawing on the pixels any other way forgets them.
  std::shared_ptr<const DrawnFrame> drawing;

  PixelBuffer() = default;
  PixelBuffer(int w, int h, std::uint32_t fill = 0)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}
  std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
  const std::uint32_t* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
};

constexpr std::uint32_t PixelFromColor(COLORREF color) {
  return (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
         (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}
constexpr COLORREF ColorFromPixel(std::uint32_t pixel) {
  return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
}

// A device context that draws straight into `buffer`, which the caller owns and keeps alive
// until DeleteDC. Window surfaces and the screen are drawn through such contexts.
HDC CreateBufferDC(PixelBuffer* buffer);

// The parts of its buffer that anything drawn through `dc`, a context made by CreateBufferDC,
// may have changed: none when a frame drawn by the same steps as the buffer's pixels was copied
// over it, the parts where a frame's steps differ from those when only they do, else all of it.
std::vector<RECT> ChangedOnBuffer(HDC dc);

// A bitmap (HBITMAP) that takes over the given pixels; image loaders and resources make theirs so.
HBITMAP CreateBitmapFromBuffer(PixelBuffer&& buffer);

// The pixels of a live bitmap, or null for any other handle; valid until the bitmap is deleted.
const PixelBuffer* FindBitmapPixels(HBITMAP bitmap);

// Writes the buffer as an 8-bit RGB PNG file, replacing the file or link at `path` atomically; false
// (and nothing left behind, `failure` saying why) on failure or when `path` is another kind of file.
bool WritePngFile(const std::filesystem::path& path, const PixelBuffer& buffer, std::string* failure = nullptr);

}  // namespace platform::gdi
