// A fresh device with the phone's fonts, the game at its start values, and the screens laid out
// as window creation lays them out; plus the expected pieces of a screen from tests/support.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "gdi/pixels/pixel_buffer.h"
#include "platform.h"
#include "screen_pieces.h"
#include "temporary_device.h"

namespace screens_testing {

using testing_support::BUTTON_LABEL_FORMAT;
using testing_support::DrawExpectedBar;
using testing_support::DrawExpectedBoardLines;
using testing_support::DrawExpectedButton;
using testing_support::DrawExpectedCell;
using testing_support::ExpectedBackground;
using testing_support::LOWER_BUTTON;
using testing_support::UPPER_BUTTON;

// Whatever a painter leaves undrawn keeps this colour, which no skin holds.
inline constexpr std::uint32_t UNDRAWN = 0x3A5F0B;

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

}  // namespace screens_testing
