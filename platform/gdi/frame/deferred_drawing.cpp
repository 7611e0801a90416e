// A frame's drawing kept as steps until its pixels are needed.
#include "gdi/frame/deferred_drawing.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "gdi/frame/pixel_loans.h"

namespace platform::gdi {
namespace {

struct Deferred {
  Bitmap* bitmap;
  // Shared with the images it is known to have drawn; copied before a step is added to it then.
  std::shared_ptr<DrawnFrame> frame;
  std::vector<std::function<void(PixelBuffer&, POINT)>> draws;
};

// A program draws one frame at a time, so the list holds one bitmap or none.
std::mutex deferredMutex;
std::vector<Deferred> deferred;

std::vector<Deferred>::iterator Find(const Bitmap& bitmap) {
  return std::find_if(deferred.begin(), deferred.end(), [&](const Deferred& entry) { return entry.bitmap == &bitmap; });
}

// Takes out the entries `picks` chooses.
template <typename Picks>
std::vector<Deferred> TakeOut(Picks picks) {
  std::lock_guard lock(deferredMutex);
  const auto taken = std::stable_partition(deferred.begin(), deferred.end(), [&](const Deferred& entry) { return !picks(entry); });
  std::vector<Deferred> out(std::make_move_iterator(taken), std::make_move_iterator(deferred.end()));
  deferred.erase(taken, deferred.end());
  bitmapsDeferring -= static_cast<int>(out.size());
  return out;
}

void Draw(Deferred& entry) {
  PixelBuffer& image = entry.bitmap->buffer;
  for (const auto& draw : entry.draws) draw(image, {0, 0});
  image.drawing = std::move(entry.frame);
}

std::int64_t Area(const RECT& rect) {
  return static_cast<std::int64_t>(rect.right - rect.left) * (rect.bottom - rect.top);
}

bool Overlap(const RECT& first, const RECT& second) {
  return std::max(first.left, second.left) < std::min(first.right, second.right) &&
         std::max(first.top, second.top) < std::min(first.bottom, second.bottom);
}

RECT Union(const RECT& first, const RECT& second) {
  return {std::min(first.left, second.left), std::min(first.top, second.top), std::max(first.right, second.right),
          std::max(first.bottom, second.bottom)};
}

// The part of `bounds` on the bitmap's pixels.
RECT OnBitmap(const RECT& bounds, const Bitmap& bitmap) {
  return {std::max<LONG>(bounds.left, 0), std::max<LONG>(bounds.top, 0),
          std::min<LONG>(bounds.right, bitmap.buffer.width), std::min<LONG>(bounds.bottom, bitmap.buffer.height)};
}

// The frame's pixels that differ between two frames' steps: those that steps differing one for
// one may touch, when the frames have as many steps; else those of every step between the ones
// alike at the start and at the end. Rectangles that overlap, or that together cover little more
// than apart, become one.
std::vector<RECT> Differences(const DrawnFrame& shown, const DrawnFrame& next) {
  std::vector<RECT> areas;
  const auto add = [&](const RECT& rect) {
    if (rect.left < rect.right && rect.top < rect.bottom) areas.push_back(rect);
  };
  const std::size_t before = shown.keys.size(), after = next.keys.size();
  if (before == after) {
    for (std::size_t k = 0; k < after; ++k)
      if (shown.keys[k] != next.keys[k]) {
        add(shown.bounds[k]);
        add(next.bounds[k]);
      }
  } else {
    const std::size_t fewer = std::min(before, after);
    std::size_t start = 0, end = 0;
    while (start < fewer && shown.keys[start] == next.keys[start]) ++start;
    while (end < fewer - start && shown.keys[before - 1 - end] == next.keys[after - 1 - end]) ++end;
    for (std::size_t k = start; k < before - end; ++k) add(shown.bounds[k]);
    for (std::size_t k = start; k < after - end; ++k) add(next.bounds[k]);
  }
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < areas.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < areas.size() && !merged; ++j) {
        const RECT both = Union(areas[i], areas[j]);
        if (Area(both) * 4 > (Area(areas[i]) + Area(areas[j])) * 5) continue;
        areas[i] = both;
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
      }
  }
  return areas;
}

}  // namespace

std::uint64_t NextStamp() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

bool Deferring(const Bitmap& bitmap) {
  if (bitmapsDeferring == 0) return false;
  std::lock_guard lock(deferredMutex);
  return Find(bitmap) != deferred.end();
}

void StartDeferring(Bitmap& bitmap, DrawStep step) {
  // Steps kept elsewhere may read this bitmap as it was; pixels it lent are covered now.
  DrawAllDeferred();
  EndLoan(bitmap);
  bitmap.stamp = NextStamp();
  std::lock_guard lock(deferredMutex);
  auto frame = std::make_shared<DrawnFrame>();
  frame->keys.push_back(std::move(step.key));
  frame->bounds.push_back(OnBitmap(step.bounds, bitmap));
  deferred.push_back({&bitmap, std::move(frame), {}});
  deferred.back().draws.push_back(std::move(step.draw));
  ++bitmapsDeferring;
}

void Defer(Bitmap& bitmap, DrawStep step) {
  bitmap.stamp = NextStamp();
  std::lock_guard lock(deferredMutex);
  Deferred& entry = *Find(bitmap);
  if (entry.frame.use_count() > 1) entry.frame = std::make_shared<DrawnFrame>(*entry.frame);
  entry.frame->keys.push_back(std::move(step.key));
  entry.frame->bounds.push_back(OnBitmap(step.bounds, bitmap));
  entry.draws.push_back(std::move(step.draw));
}

bool DrawsAs(const Bitmap& bitmap, const PixelBuffer& image) {
  if (!image.drawing) return false;
  std::lock_guard lock(deferredMutex);
  const auto entry = Find(bitmap);
  return entry != deferred.end() && entry->frame->keys == image.drawing->keys;
}

std::vector<RECT> RedrawChanges(const Bitmap& bitmap, PixelBuffer& image) {
  if (!image.drawing || image.width != bitmap.buffer.width || image.height != bitmap.buffer.height) return {};
  std::lock_guard lock(deferredMutex);
  const auto entry = Find(bitmap);
  if (entry == deferred.end()) return {};
  std::vector<RECT> areas = Differences(*image.drawing, *entry->frame);
  std::int64_t changed = 0;
  for (const RECT& area : areas) changed += Area(area);
  // Past half the frame, drawing it whole and handing its pixels over moves less.
  if (areas.empty() || changed * 2 > static_cast<std::int64_t>(image.width) * image.height) return {};
  SettleLoansOn(image);
  thread_local PixelBuffer part;
  for (const RECT& area : areas) {
    part.width = area.right - area.left;
    part.height = area.bottom - area.top;
    part.pixels.resize(static_cast<std::size_t>(part.width) * part.height);
    // The first step covers the whole frame, so every pixel of the part is drawn.
    for (std::size_t k = 0; k < entry->draws.size(); ++k) {
      if (Overlap(entry->frame->bounds[k], area)) entry->draws[k](part, {area.left, area.top});
    }
    for (int y = 0; y < part.height; ++y) std::copy_n(part.row(y), part.width, &image.at(area.left, area.top + y));
  }
  image.drawing = entry->frame;
  return areas;
}

void DrawDeferred(Bitmap& bitmap) {
  if (bitmapsDeferring == 0) return;
  for (Deferred& entry : TakeOut([&](const Deferred& candidate) { return candidate.bitmap == &bitmap; })) Draw(entry);
}

void DrawAllDeferred() {
  if (bitmapsDeferring == 0) return;
  for (Deferred& entry : TakeOut([](const Deferred&) { return true; })) Draw(entry);
}

void DropDeferred(const Bitmap& bitmap) {
  if (bitmapsDeferring == 0) return;
  TakeOut([&](const Deferred& candidate) { return candidate.bitmap == &bitmap; });
}

}  // namespace platform::gdi
