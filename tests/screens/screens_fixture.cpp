// A fresh device with the phone's fonts, the game at its start values, and the screens laid out.
#include "screens_fixture.h"

#include "game_fixture.h"
#include "device/provision.h"
#include "phone_font.h"
#include "screens/screen_layout.h"
#include "shared/app_state.h"

namespace screens_testing {

// The device is provisioned first because the font lookup at the end needs Tahoma on it. A failed
// assertion here skips the test body, but TearDown still runs.
void ScreensTest::SetUp() {
  platform::device::ProvisionDevice();
  game_testing::ResetGame();
  savedWidth_ = screenWidth;
  savedHeight_ = screenHeight;
  titleFont_ = testing_support::Tahoma(30);
  ASSERT_NE(titleFont_, nullptr) << "no Tahoma on the device";
}

// The DC goes before the image because GDI does not delete a bitmap that is still selected into
// one.
void ScreensTest::TearDown() {
  DeleteDC(gameSkinDC);
  DeleteObject(gameSkinImage);
  DeleteObject(titleFont);
  DeleteObject(gridBrush);
  // These globals outlive the test; left set, the next TearDown could delete the same handles
  // again.
  gameSkinDC = nullptr;
  gameSkinImage = nullptr;
  titleFont = nullptr;
  gridBrush = nullptr;
  DeleteObject(titleFont_);
  screenWidth = savedWidth_;
  screenHeight = savedHeight_;
}

void ScreensTest::StartScreens(int width, int height) {
  width_ = width;
  height_ = height;
  screenWidth = width;
  screenHeight = height;
  RECT whole;
  SetRect(&whole, 0, 0, width, height);
  InitScreens(nullptr, nullptr, whole);
}

std::u16string Number(LONG value) {
  const std::string digits = std::to_string(value);
  return {digits.begin(), digits.end()};
}

}  // namespace screens_testing
