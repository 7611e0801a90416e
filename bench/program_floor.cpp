// The least one program frame must move, from the sprites the program's state says it draws.
#include "program_floor.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "game/content_input.h"
#include "game/game_state.h"
#include "game/screen_id.h"
#include "screens/game_skin.h"
#include "shared/app_state.h"
#include "tabbar/pointer_routing.h"

namespace program_bench {
namespace {

// Intersects the rectangle with the screen and drops it if nothing is left, so FrameFloor::Copy
// can index its buffers by these edges without bounds checks.
void AddClipped(std::vector<RECT>& rects, LONG left, LONG top, LONG width, LONG height) {
  RECT rect = {std::max<LONG>(left, 0), std::max<LONG>(top, 0), std::min<LONG>(left + width, screenWidth),
               std::min<LONG>(top + height, screenHeight)};
  if (rect.left < rect.right && rect.top < rect.bottom) rects.push_back(rect);
}

void AddButton(std::vector<RECT>& rects, const RECT& button) {
  AddClipped(rects, button.left, button.top, BUTTON_WIDTH, BUTTON_HEIGHT);
}

void AddScreenSprites(std::vector<RECT>& rects) {
  switch (currentScreen) {
    case ScreenHome:
      if (gameState.playing) {
        // Every cell that isn't empty counts, a preview included: the board ShowBoard sets up
        // gives five rectangles.
        for (int cell = 0; cell < BOARD_CELLS; ++cell)
          if (gameState.board[cell] != CellEmpty)
            AddClipped(rects, cellRects[cell].left, cellRects[cell].top, SKIN_MARK_SIZE, SKIN_MARK_SIZE);
      } else {
        AddButton(rects, upperButtonRect);
        AddButton(rects, lowerButtonRect);
      }
      break;
    case ScreenSettings: AddButton(rects, upperButtonRect); break;
    case ScreenSaveLoad:
      AddButton(rects, upperButtonRect);
      AddButton(rects, lowerButtonRect);
      break;
    case ScreenScores: break;
  }
}

// The strip, the highlight under the bar position, the large icon while dragging, the four icons.
void AddBarSprites(std::vector<RECT>& rects) {
  AddClipped(rects, 0, screenHeight - 76, screenWidth, 76);
  // The position counts in quarters of the screen's width: on a 480-wide screen, 1.7 gives x =
  // 204, and 3 gives 360, where the 120-wide highlight just fits.
  const int highlightX = static_cast<int>(barPosition * static_cast<float>(screenWidth) / 4.0f);
  AddClipped(rects, highlightX, screenHeight - 100, 120, 100);
  if (barDragging) AddClipped(rects, 160, 160, 160, 160);
  for (int i = 0; i < 4; ++i) AddClipped(rects, 32 + 120 * i, screenHeight - 66, 56, 56);
}

}  // namespace

// Reads the screen, game and bar globals at the moment of the call, so the scene must be set up
// first.
std::vector<RECT> SpriteRects() {
  std::vector<RECT> rects;
  AddScreenSprites(rects);
  AddBarSprites(rects);
  return rects;
}

// The buffers are sized from width_ and height_, which are declared, and so initialised, before
// them. The sprites must have been clipped to this same screen size.
FrameFloor::FrameFloor(std::vector<RECT> sprites)
    : width_(screenWidth),
      height_(screenHeight),
      sprites_(std::move(sprites)),
      background_(static_cast<std::size_t>(width_) * height_, 0x00204060u),
      frame_(background_.size()),
      window_(background_.size()) {}

void FrameFloor::Copy() {
  const std::size_t frameBytes = frame_.size() * 4;
  std::memcpy(frame_.data(), background_.data(), frameBytes);
  // Sprite pixels come from the same place in the background, so the picture doesn't change; only
  // the cost of moving them counts. Where sprites overlap, the pixels are copied again.
  for (const RECT& sprite : sprites_) {
    const std::size_t rowBytes = static_cast<std::size_t>(sprite.right - sprite.left) * 4;
    for (LONG y = sprite.top; y < sprite.bottom; ++y) {
      // Rows lie end to end without padding: at width 480, y = 574 and left = 32 give index
      // 275552.
      const std::size_t at = static_cast<std::size_t>(y) * width_ + sprite.left;
      std::memcpy(frame_.data() + at, background_.data() + at, rowBytes);
    }
  }
  std::memcpy(window_.data(), frame_.data(), frameBytes);
}

std::size_t FrameFloor::Bytes() const {
  // Two whole frames, for the copy in and the copy out; a 480 x 640 screen without sprites gives
  // 2457600 bytes.
  std::size_t pixels = 2 * frame_.size();
  for (const RECT& sprite : sprites_)
    pixels += static_cast<std::size_t>(sprite.right - sprite.left) * (sprite.bottom - sprite.top);
  return pixels * 4;
}

}  // namespace program_bench
