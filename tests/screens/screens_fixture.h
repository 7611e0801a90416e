// A fresh device with the phone's fonts, the game at its start values, and the screens laid out
// as window creation lays them out; plus the expected pieces of a screen, built from the atlas.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "expected_picture.h"
#include "gdi/pixel_buffer.h"
#include "platform.h"
#include "temporary_device.h"

namespace screens_testing {

inline constexpr std::uint32_t GAME_KEY_PIXEL = 0xFF00C0;
// Whatever a painter leaves undrawn keeps this colour, which no skin holds.
inline constexpr std::uint32_t UNDRAWN = 0x3A5F0B;

// The two buttons, the same on every screen size.
inline constexpr RECT UPPER_BUTTON = {120, 150, 360, 230};
inline constexpr RECT LOWER_BUTTON = {120, 250, 360, 330};
inline constexpr UINT BUTTON_LABEL_FORMAT = DT_SINGLELINE | DT_VCENTER | DT_CENTER;

class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets the screen size and calls InitScreens with (0, 0, width, height), as window creation does.
  void StartScreens(int width = 480, int height = 640);

  // Tahoma in the given height and medium weight, described here rather than by the program, to
  // measure what the painters should have drawn.
  HFONT TitleFont() const { return titleFont_; }

  int width() const { return width_; }
  int height() const { return height_; }
  RECT Whole() const { return RECT{0, 0, width_, height_}; }

 private:
  testing_support::TemporaryDevice device_;
  int savedWidth_ = 0;
  int savedHeight_ = 0;
  int width_ = 480;
  int height_ = 640;
  HFONT titleFont_ = nullptr;
};

// A number as "%d" writes it.
std::u16string Number(LONG value);

// Tahoma of `height` pixels, weight 500, upright, as the phone's text is set.
HFONT MakeTahoma(int height);

// The expected pieces of a screen drawn from `skin` (null: no skin was loaded, and nothing comes
// from it). The background covers the whole screen, black without a skin.
platform::gdi::PixelBuffer ExpectedBackground(const platform::gdi::PixelBuffer* skin, int width, int height);
void DrawExpectedButton(platform::gdi::PixelBuffer& picture, const platform::gdi::PixelBuffer* skin,
                        const RECT& button, bool pressed);
// The four board lines as RoundRect draws them with a 10 x 10 corner ellipse, filled in `colour`
// (a COLORREF) and outlined with a one-pixel black pen, in the order the painter draws them.
void DrawExpectedBoardLines(platform::gdi::PixelBuffer& picture, COLORREF colour);
// The mark or preview a cell value shows, or nothing for an empty cell or any other value.
void DrawExpectedCell(platform::gdi::PixelBuffer& picture, const platform::gdi::PixelBuffer* skin, int cell,
                      LONG value);

}  // namespace screens_testing
