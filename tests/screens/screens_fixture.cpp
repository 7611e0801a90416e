// A fresh device with the phone's fonts, the game at its start values, and the screens laid out.
#include "screens_fixture.h"

#include <cstring>

#include "app/app_state.h"
#include "game_fixture.h"
#include "device/provision.h"
#include "screens/screen_layout.h"

namespace screens_testing {

void ScreensTest::SetUp() {
  platform::device::ProvisionDevice();
  game_testing::ResetGame();
  savedWidth_ = screenWidth;
  savedHeight_ = screenHeight;
  titleFont_ = MakeTahoma(30);
  ASSERT_NE(titleFont_, nullptr) << "no Tahoma on the device";
}

void ScreensTest::TearDown() {
  DeleteDC(gameSkinDC);
  DeleteObject(gameSkinImage);
  DeleteObject(titleFont);
  DeleteObject(gridBrush);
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

HFONT MakeTahoma(int height) {
  LOGFONTW description;
  std::memset(&description, 0, sizeof description);
  description.lfHeight = height;
  description.lfWeight = 500;
  const char16_t face[] = u"Tahoma";
  std::memcpy(description.lfFaceName, face, sizeof face);
  return CreateFontIndirectW(&description);
}

platform::gdi::PixelBuffer ExpectedBackground(const platform::gdi::PixelBuffer* skin, int width, int height) {
  platform::gdi::PixelBuffer picture(width, height, 0x000000);
  if (skin != nullptr) DrawArea(picture, *skin, {0, 120, 480, 640}, {0, 0, width, height});
  return picture;
}

void DrawExpectedButton(platform::gdi::PixelBuffer& picture, const platform::gdi::PixelBuffer* skin,
                        const RECT& button, bool pressed) {
  if (skin == nullptr) return;
  DrawArea(picture, *skin, {pressed ? 360 : 240, 0, 90, 40}, {button.left, button.top, 240, 80}, GAME_KEY_PIXEL);
}

void DrawExpectedBoardLines(platform::gdi::PixelBuffer& picture, COLORREF colour) {
  static constexpr RECT LINES[] = {
      {152, 30, 168, 485}, {312, 30, 328, 485}, {0, 332, 480, 348}, {0, 172, 480, 188}};
  HDC dc = platform::gdi::CreateBufferDC(&picture);
  HBRUSH brush = CreateSolidBrush(colour);
  SelectObject(dc, brush);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  for (const RECT& line : LINES) RoundRect(dc, line.left, line.top, line.right, line.bottom, 10, 10);
  DeleteDC(dc);
  DeleteObject(brush);
}

void DrawExpectedCell(platform::gdi::PixelBuffer& picture, const platform::gdi::PixelBuffer* skin, int cell,
                      LONG value) {
  if (skin == nullptr) return;
  std::optional<Area> source;
  switch (value) {
    case 1: source = Area{0, 0, 120, 120}; break;
    case 2: source = Area{120, 0, 120, 120}; break;
    case -1: source = Area{0, 760, 120, 120}; break;
    case -2: source = Area{120, 760, 120, 120}; break;
    default: return;
  }
  const int left = 20 + 160 * (cell % 3);
  const int top = 40 + 160 * (cell / 3);
  DrawArea(picture, *skin, *source, {left, top, 120, 120}, GAME_KEY_PIXEL);
}

}  // namespace screens_testing
