// How a message box looks: a title bar, the text, and a row of buttons, centred on the screen.
#include <algorithm>

#include "platform/gdi.h"
#include "user/message_box.h"

namespace platform::user {
namespace {

// Sizes a modal box from its text, stores the resulting rectangles in the box and paints it into
// the box's own surface. The text is measured first, because the height, the vertical position and
// the button row all follow from it. The box's bounds are in screen coordinates, while the button
// bounds and all drawing count from the box's top-left corner.
constexpr int screenMargin = 16;
constexpr int widestBox = 440;
constexpr int padding = 16;
constexpr int titleHeight = 44;
constexpr int buttonWidth = 120;
constexpr int buttonHeight = 48;
constexpr int buttonGap = 16;

constexpr COLORREF frameColor = RGB(0x40, 0x40, 0x40);
constexpr COLORREF titleColor = RGB(0x1E, 0x4E, 0x8C);
constexpr COLORREF bodyColor = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF buttonColor = RGB(0xE4, 0xE4, 0xE4);
constexpr COLORREF pressedColor = RGB(0xA8, 0xA8, 0xA8);

void Fill(HDC dc, RECT area, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

// A one-pixel outline in the frame colour, inside `area`.
void Outline(HDC dc, RECT area) {
  Fill(dc, {area.left, area.top, area.right, area.top + 1}, frameColor);
  Fill(dc, {area.left, area.bottom - 1, area.right, area.bottom}, frameColor);
  Fill(dc, {area.left, area.top, area.left + 1, area.bottom}, frameColor);
  Fill(dc, {area.right - 1, area.top, area.right, area.bottom}, frameColor);
}

void Write(HDC dc, const std::u16string& text, RECT area, COLORREF color, UINT format) {
  SetTextColor(dc, color);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
}

// DT_CALCRECT only grows the rectangle and paints nothing, so a one-pixel buffer is enough to get
// a DC to measure with.
int TextHeight(const std::u16string& text, int width) {
  gdi::PixelBuffer scratch(1, 1);
  HDC dc = gdi::CreateBufferDC(&scratch);
  RECT area{0, 0, width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, DT_CALCRECT | DT_CENTER);
  DeleteDC(dc);
  return std::max(0, static_cast<int>(area.bottom - area.top));
}

}  // namespace

void LayOutAndDrawBox(ModalBox& box, int screenWidth, int screenHeight) {
  // A screen 480 wide gives the full 440, one 240 wide gives 208. The lower bound of 1 keeps the
  // width positive on a tiny screen.
  const int width = std::max(1, std::min(widestBox, screenWidth - 2 * screenMargin));
  const int textWidth = std::max(1, width - 2 * padding);
  const int textHeight = TextHeight(box.text, textWidth);
  const int height = titleHeight + padding + textHeight + padding + buttonHeight + padding;
  // With text 20 high the box is 160 high, so on a 640-high screen its top is 240. A box taller
  // than the screen starts at 0, which keeps its title in view.
  const int left = (screenWidth - width) / 2, top = std::max(0, (screenHeight - height) / 2);
  box.bounds = RECT{left, top, left + width, top + height};

  const int count = static_cast<int>(box.buttons.size());
  const int rowWidth = count * buttonWidth + (count - 1) * buttonGap;
  const int buttonTop = height - padding - buttonHeight;
  for (int i = 0; i < count; ++i) {
    // Centres the row as a whole: two buttons take 256 of a 440-wide box, so they start at 92 and
    // 228.
    const int buttonLeft = (width - rowWidth) / 2 + i * (buttonWidth + buttonGap);
    box.buttons[static_cast<std::size_t>(i)].bounds =
        RECT{buttonLeft, buttonTop, buttonLeft + buttonWidth, buttonTop + buttonHeight};
  }

  // The new surface must be in place before the DC is made, as the DC draws into it.
  box.surface = gdi::PixelBuffer(width, height);
  HDC dc = gdi::CreateBufferDC(&box.surface);
  SetBkMode(dc, TRANSPARENT);
  Fill(dc, {0, 0, width, height}, bodyColor);
  Fill(dc, {0, 0, width, titleHeight}, titleColor);
  Write(dc, box.title, {padding, 0, width - padding, titleHeight}, RGB(0xFF, 0xFF, 0xFF), DT_SINGLELINE | DT_VCENTER);
  Write(dc, box.text, {padding, titleHeight + padding, width - padding, titleHeight + padding + textHeight},
        RGB(0, 0, 0), DT_CENTER);
  for (int i = 0; i < count; ++i) {
    const BoxButton& button = box.buttons[static_cast<std::size_t>(i)];
    Fill(dc, button.bounds, i == box.pressedButton ? pressedColor : buttonColor);
    Outline(dc, button.bounds);
    Write(dc, button.label, button.bounds, RGB(0, 0, 0), DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  }
  // Drawn last, since the body and title fills reach the edges and would cover it.
  Outline(dc, {0, 0, width, height});
  DeleteDC(dc);
}

}  // namespace platform::user
