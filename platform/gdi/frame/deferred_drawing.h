// A frame drawn from a whole-covering first step on is kept as its steps, drawn only when its
// pixels are needed: a frame drawn by the same steps as the one a window shows need not be drawn.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "gdi/objects/objects.h"

namespace platform::gdi {

// One drawing call as it will run on the pixels, and what makes it this call and no other: its
// kind, its values and the stamps of what it reads. `draw` draws it on an image whose top left
// pixel is pixel `origin` of the frame (a part of the frame, or all of it from (0, 0)); it reads
// and changes only the pixels under it, and none outside `bounds`, the frame's pixels it may touch.
struct DrawStep {
  std::string key;
  RECT bounds;
  std::function<void(PixelBuffer&, POINT origin)> draw;
};

// The steps that drew a frame, in their order: their keys and the pixels each may have touched.
struct DrawnFrame {
  std::vector<std::string> keys;
  std::vector<RECT> bounds;
};

// The key of a step: its kind, then each value's bytes (a text's length before its characters),
// so that two steps' keys are equal only when the steps are.
template <typename... Values>
std::string StepKey(char kind, const Values&... values) {
  std::string key(1, kind);
  const auto append = [&key](const auto& value) {
    using Value = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<Value, std::u16string_view>) {
      const std::size_t length = value.size();
      key.append(reinterpret_cast<const char*>(&length), sizeof length);
      key.append(reinterpret_cast<const char*>(value.data()), length * sizeof(char16_t));
    } else {
      static_assert(std::is_integral_v<Value>, "keys hold whole numbers and texts");
      key.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
  };
  (append(values), ...);
  return key;
}

// How many bitmaps hold steps not yet drawn; while none do, a drawing call pays one load.
inline std::atomic<int> bitmapsDeferring{0};

// Whether `bitmap` holds steps not yet drawn.
bool Deferring(const Bitmap& bitmap);

// `step` covers every pixel of `bitmap` whatever was there: the steps from it on are kept.
void StartDeferring(Bitmap& bitmap, DrawStep step);
// Keeps `step` after the others of a deferring bitmap.
void Defer(Bitmap& bitmap, DrawStep step);

// Whether a deferring bitmap's steps are exactly those that drew `image`.
bool DrawsAs(const Bitmap& bitmap, const PixelBuffer& image);

// When `image` (the bitmap's size) was drawn by steps that differ from a deferring bitmap's in
// a small part of the frame, draws the bitmap's steps over that part alone, so that `image` shows
// what they draw, and gives the rectangles it drew; empty, and nothing drawn, otherwise.
std::vector<RECT> RedrawChanges(const Bitmap& bitmap, PixelBuffer& image);

// Draws the steps a bitmap holds; its pixels are then known to be what they make.
void DrawDeferred(Bitmap& bitmap);
// Draws every bitmap's steps: before something they read changes or goes.
void DrawAllDeferred();
// The bitmap is going away: its steps go undrawn.
void DropDeferred(const Bitmap& bitmap);

}  // namespace platform::gdi
