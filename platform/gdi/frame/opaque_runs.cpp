// A keyed sprite's runs of pixels other than the key, found once and kept while its bitmap is unchanged.
#include "gdi/frame/opaque_runs.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace platform::gdi {

OpaqueRuns::OpaqueRuns(const PixelBuffer& image, Pixel key, int left, int top, int width, int height)
    : left_(left), top_(top), width_(width) {
  firsts_.reserve(static_cast<std::size_t>(height) + 1);
  for (int row = 0; row < height; ++row) {
    firsts_.push_back(static_cast<int>(runs_.size()));
    const Pixel* pixels = image.row(top + row) + left;
    int k = 0;
    while (k < width) {
      while (k < width && pixels[k] == key) ++k;
      const int start = k;
      while (k < width && pixels[k] != key) ++k;
      if (k > start) runs_.push_back({start, k - start});
    }
  }
  firsts_.push_back(static_cast<int>(runs_.size()));
}

namespace {

struct KeptRuns {
  const Bitmap* bitmap;
  std::uint64_t stamp;
  Pixel key;
  int left, top, width, height;
  std::uint64_t lastUse;
  std::shared_ptr<const OpaqueRuns> runs;

  bool Of(const Bitmap& other, Pixel otherKey, int x, int y, int w, int h) const {
    return bitmap == &other && key == otherKey && left == x && top == y && width == w && height == h;
  }
};

// The sprites of a frame or two; more only push the least recently used out.
constexpr std::size_t kKept = 32;

std::mutex keptMutex;
std::vector<KeptRuns> kept;
std::uint64_t uses = 0;

}  // namespace

std::shared_ptr<const OpaqueRuns> OpaqueRunsOf(const Bitmap& bitmap, Pixel key, int left, int top, int width,
                                               int height) {
  std::lock_guard lock(keptMutex);
  ++uses;
  auto entry = std::find_if(kept.begin(), kept.end(),
                            [&](const KeptRuns& candidate) { return candidate.Of(bitmap, key, left, top, width, height); });
  if (entry != kept.end() && entry->stamp == bitmap.stamp) {
    entry->lastUse = uses;
    return entry->runs;
  }
  auto runs = std::make_shared<const OpaqueRuns>(bitmap.buffer, key, left, top, width, height);
  // Runs of the rectangle as it was are replaced; a new rectangle takes the place least used.
  if (entry == kept.end() && kept.size() == kKept)
    entry = std::min_element(kept.begin(), kept.end(),
                             [](const KeptRuns& a, const KeptRuns& b) { return a.lastUse < b.lastUse; });
  const KeptRuns fresh{&bitmap, bitmap.stamp, key, left, top, width, height, uses, runs};
  if (entry == kept.end()) {
    kept.push_back(fresh);
  } else {
    *entry = fresh;
  }
  return runs;
}

void DropOpaqueRuns(const Bitmap& bitmap) {
  std::lock_guard lock(keptMutex);
  kept.erase(std::remove_if(kept.begin(), kept.end(), [&](const KeptRuns& entry) { return entry.bitmap == &bitmap; }),
             kept.end());
}

}  // namespace platform::gdi
