// The pieces of the game's screen as they should look, drawn from the skins' atlases in plain
// code and holding no text: each suite holds the text to its own standard.
#pragma once

#include <optional>

#include "gdi/pixels/pixel_buffer.h"
#include "platform.h"

namespace testing_support {

// The two buttons, the same on every screen size, and how a label is set in them.
inline constexpr RECT UPPER_BUTTON = {120, 150, 360, 230};
inline constexpr RECT LOWER_BUTTON = {120, 250, 360, 330};
inline constexpr UINT BUTTON_LABEL_FORMAT = DT_SINGLELINE | DT_VCENTER | DT_CENTER;

// The game skin's background over the whole screen as every screen begins, from `skin` (null: no
// skin was loaded, and the screen stays black).
platform::gdi::PixelBuffer ExpectedBackground(const platform::gdi::PixelBuffer* skin, int width, int height);

// A button's picture, plain or pressed; nothing without a skin.
void DrawExpectedButton(platform::gdi::PixelBuffer& picture, const platform::gdi::PixelBuffer* skin,
                        const RECT& button, bool pressed);

// The four board lines as RoundRect draws them with a 10 x 10 corner ellipse, filled in `colour`
// (a COLORREF) and outlined with a one-pixel black pen, in the order the painter draws them.
void DrawExpectedBoardLines(platform::gdi::PixelBuffer& picture, COLORREF colour);

// The mark (1 or 2, for the player) or preview (-1 or -2) that a cell value shows; nothing for an
// empty cell, any other value, or no skin.
void DrawExpectedCell(platform::gdi::PixelBuffer& picture, const platform::gdi::PixelBuffer* skin, int cell,
                      LONG value);

// The tab bar from `atlas` with black left out: its strip, the highlight tile at `highlightX`, the
// large icon of tab `largeIcon` while a finger drags along the bar, and the small icons.
void DrawExpectedBar(platform::gdi::PixelBuffer& picture, const platform::gdi::PixelBuffer& atlas, int highlightX,
                     std::optional<int> largeIcon);

}  // namespace testing_support
