// What the game's whole screen should show, to hold the program's snapshots against: the screen's
// pieces copied from the skins in plain code, with the texts drawn over them by the platform's
// DrawTextW. The screen painters' suite takes the pieces alone, since it checks the painters'
// texts by where their ink must lie and not by the platform's drawing of them.
#pragma once

#include <optional>
#include <string_view>

#include "gdi/pixels/pixel_buffer.h"
#include "platform.h"

namespace testing_support {

class ExpectedScreen {
 public:
  // The game skin's background stretched over the whole screen, as every screen begins.
  explicit ExpectedScreen(int width = 480, int height = 640);
  ~ExpectedScreen();
  ExpectedScreen(const ExpectedScreen&) = delete;
  ExpectedScreen& operator=(const ExpectedScreen&) = delete;

  // What the user may set outside the game: the grid's colour (by default red 208, green 22,
  // blue 17), and the tab bar skin, which replaces the built-in one; a skin file that cannot be
  // loaded (null here) leaves the bar with its labels alone.
  ExpectedScreen& GridColour(COLORREF colour);
  ExpectedScreen& BarSkin(const platform::gdi::PixelBuffer* atlas);

  // Each step draws over the steps before it, in the order the game draws a frame.
  ExpectedScreen& Title(std::u16string_view title);
  ExpectedScreen& UpperButton(std::u16string_view label, bool pressed = false);
  ExpectedScreen& LowerButton(std::u16string_view label, bool pressed = false);
  // The board in play: the grid, the scores and whose turn it is (1 or 2), then the nine cells
  // written row by row: 'O' and 'X' the marks, 'o' and 'x' their previews, '.' empty.
  ExpectedScreen& Board(std::string_view cells, int scoreOne, int player, int scoreTwo);
  ExpectedScreen& Scores(int scoreOne, int scoreTwo);
  // Lines of the about text, each centred, from the top of its area on the Settings screen.
  ExpectedScreen& About(std::u16string_view lines);
  // The tab bar with its highlight tile at `highlightX`, and while a finger drags along it the
  // large icon of tab `largeIcon`.
  ExpectedScreen& TabBar(int highlightX, std::optional<int> largeIcon = std::nullopt);

  const platform::gdi::PixelBuffer& Pixels() const { return pixels_; }

 private:
  void Text(std::u16string_view text, RECT area, UINT format);
  void Button(const RECT& area, std::u16string_view label, bool pressed);

  platform::gdi::PixelBuffer pixels_;
  HDC dc_;
  HFONT titleFont_;
  HFONT labelFont_;
  // Empty when the user's bar skin could not be loaded.
  std::optional<platform::gdi::PixelBuffer> barSkin_;
  COLORREF gridColour_;
};

}  // namespace testing_support
