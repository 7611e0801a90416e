// A frame's drawing kept as steps until its pixels are needed.
#include "gdi/deferred_drawing.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "gdi/pixel_loans.h"

namespace platform::gdi {
namespace {

// Holds back the drawing calls made on a bitmap and runs them when its pixels are wanted.
// StartDeferring opens an entry, Defer appends steps and their keys to it, and DrawDeferred or
// DrawAllDeferred takes the entry out and replays it into the buffer. The joined key then stays
// with the image, where DrawsAs compares it with a later frame's. The mutex guards the list, and
// bitmapsDeferring tracks its length so that callers can skip the lock.
struct Deferred {
  Bitmap* bitmap;
  std::string key;
  std::vector<std::function<void(PixelBuffer&)>> draws;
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
  // The predicate is negated so that kept entries come first and the picked ones form the tail,
  // which is moved out and erased.
  const auto taken = std::stable_partition(deferred.begin(), deferred.end(), [&](const Deferred& entry) { return !picks(entry); });
  std::vector<Deferred> out(std::make_move_iterator(taken), std::make_move_iterator(deferred.end()));
  deferred.erase(taken, deferred.end());
  bitmapsDeferring -= static_cast<int>(out.size());
  return out;
}

void Draw(Deferred& entry) {
  PixelBuffer& image = entry.bitmap->buffer;
  // Runs after TakeOut has released the mutex, so a step may itself call functions that lock it.
  for (const auto& draw : entry.draws) draw(image);
  image.drawing = std::make_shared<const std::string>(std::move(entry.key));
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
  deferred.push_back({&bitmap, std::move(step.key), {}});
  deferred.back().draws.push_back(std::move(step.draw));
  ++bitmapsDeferring;
}

void Defer(Bitmap& bitmap, DrawStep step) {
  bitmap.stamp = NextStamp();
  std::lock_guard lock(deferredMutex);
  // The bitmap must already be deferring: Find's result is dereferenced unchecked.
  Deferred& entry = *Find(bitmap);
  // Order counts: keys "a" then "b" give "ab", which does not match "ba".
  entry.key += step.key;
  entry.draws.push_back(std::move(step.draw));
}

bool DrawsAs(const Bitmap& bitmap, const PixelBuffer& image) {
  if (!image.drawing) return false;
  std::lock_guard lock(deferredMutex);
  const auto entry = Find(bitmap);
  return entry != deferred.end() && entry->key == *image.drawing;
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
  // The returned entries are destroyed at once, so no raw pointer to the bitmap stays in the list.
  TakeOut([&](const Deferred& candidate) { return candidate.bitmap == &bitmap; });
}

}  // namespace platform::gdi
