// Keeps the pixel memory of a few recently deleted bitmaps for the next ones of their size.
#include "gdi/pixels/bitmap_pool.h"

#include <algorithm>
#include <mutex>

namespace platform::gdi {
namespace {

// A program's frame bitmap and a window surface or two; more would only hold memory idle.
constexpr std::size_t kSpareBuffers = 4;

std::mutex poolMutex;
std::vector<std::vector<std::uint32_t>> spareBuffers;

}  // namespace

std::vector<std::uint32_t> TakePixelMemory(std::size_t count) {
  {
    std::lock_guard lock(poolMutex);
    auto match = std::find_if(spareBuffers.begin(), spareBuffers.end(),
                              [count](const auto& spare) { return spare.size() == count; });
    if (match != spareBuffers.end()) {
      std::vector<std::uint32_t> pixels = std::move(*match);
      spareBuffers.erase(match);
      return pixels;
    }
  }
  return std::vector<std::uint32_t>(count, 0);
}

void ReturnPixelMemory(std::vector<std::uint32_t>&& pixels) {
  if (pixels.empty()) return;
  std::lock_guard lock(poolMutex);
  if (spareBuffers.size() == kSpareBuffers) spareBuffers.erase(spareBuffers.begin());
  spareBuffers.push_back(std::move(pixels));
}

}  // namespace platform::gdi
