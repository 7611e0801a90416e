// How a message box looks: a title bar, the text, and a row of buttons, centred on the screen.
#include <algorithm>

#include "platform/gdi.h"
#include "user/screen/message_box.h"

namespace platform::user {
namespace {

constexpr int kScreenMargin = 16;
constexpr int kWidestBox = 440;
constexpr int kPadding = 16;
constexpr int kTitleHeight = 44;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 48;
constexpr int kButtonGap = 16;

constexpr COLORREF kFrameColor = RGB(0x40, 0x40, 0x40);
constexpr COLORREF kTitleColor = RGB(0x1E, 0x4E, 0x8C);
constexpr COLORREF kBodyColor = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kButtonColor = RGB(0xE4, 0xE4, 0xE4);
constexpr COLORREF kPressedColor = RGB(0xA8, 0xA8, 0xA8);

void Fill(HDC dc, RECT area, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

// A one-pixel outline in the frame colour, inside `area`.
void Outline(HDC dc, RECT area) {
  // Right and bottom edges are exclusive in FillRect, hence the - 1 for the far sides.
  Fill(dc, {area.left, area.top, area.right, area.top + 1}, kFrameColor);
  Fill(dc, {area.left, area.bottom - 1, area.right, area.bottom}, kFrameColor);
  Fill(dc, {area.left, area.top, area.left + 1, area.bottom}, kFrameColor);
  Fill(dc, {area.right - 1, area.top, area.right, area.bottom}, kFrameColor);
}

void Write(HDC dc, const std::u16string& text, RECT area, COLORREF color, UINT format) {
  SetTextColor(dc, color);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
}

int TextHeight(const std::u16string& text, int width) {
  // DT_CALCRECT measures without drawing, so a one-pixel buffer is enough to get a DC; the height
  // comes back in `area`.
  gdi::PixelBuffer scratch(1, 1);
  HDC dc = gdi::CreateBufferDC(&scratch);
  RECT area{0, 0, width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, DT_CALCRECT | DT_CENTER);
  DeleteDC(dc);
  return std::max(0, static_cast<int>(area.bottom - area.top));
}

}  // namespace

// Runs at opening and again at each press and release, since it is also what paints the pressed
// button. It rewrites the button bounds that ButtonAt tests against.
void LayOutAndDrawBox(ModalBox& box, int screenWidth, int screenHeight) {
  // A 480-pixel screen gives min(440, 448) = 440, a 240-pixel one 208. The lower limit of 1 keeps
  // the buffer's width positive on a tiny screen.
  const int width = std::max(1, std::min(kWidestBox, screenWidth - 2 * kScreenMargin));
  const int textWidth = std::max(1, width - 2 * kPadding);
  const int textHeight = TextHeight(box.text, textWidth);
  // The fixed parts add up to 140, so text 40 high makes a box of 180, placed at top 230 on a
  // screen of 640. A box taller than the screen starts at 0, keeping its title in view.
  const int height = kTitleHeight + kPadding + textHeight + kPadding + kButtonHeight + kPadding;
  const int left = (screenWidth - width) / 2, top = std::max(0, (screenHeight - height) / 2);
  box.bounds = RECT{left, top, left + width, top + height};

  const int count = static_cast<int>(box.buttons.size());
  // Two buttons take 2 * 120 + 16 = 256 pixels; in a box 440 wide they start at 92 and 228.
  const int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
  const int buttonTop = height - kPadding - kButtonHeight;
  for (int i = 0; i < count; ++i) {
    const int buttonLeft = (width - rowWidth) / 2 + i * (kButtonWidth + kButtonGap);
    box.buttons[static_cast<std::size_t>(i)].bounds =
        RECT{buttonLeft, buttonTop, buttonLeft + kButtonWidth, buttonTop + kButtonHeight};
  }

  // A fresh buffer each time, put in place before the DC is made, because the DC draws into the
  // buffer it was given.
  box.surface = gdi::PixelBuffer(width, height);
  HDC dc = gdi::CreateBufferDC(&box.surface);
  SetBkMode(dc, TRANSPARENT);
  // Later fills cover earlier ones: body, title bar, texts, buttons. The outer frame comes last,
  // or the title bar would hide its upper part.
  Fill(dc, {0, 0, width, height}, kBodyColor);
  Fill(dc, {0, 0, width, kTitleHeight}, kTitleColor);
  Write(dc, box.title, {kPadding, 0, width - kPadding, kTitleHeight}, RGB(0xFF, 0xFF, 0xFF), DT_SINGLELINE | DT_VCENTER);
  Write(dc, box.text, {kPadding, kTitleHeight + kPadding, width - kPadding, kTitleHeight + kPadding + textHeight},
        RGB(0, 0, 0), DT_CENTER);
  for (int i = 0; i < count; ++i) {
    const BoxButton& button = box.buttons[static_cast<std::size_t>(i)];
    // With no button held, pressedButton is -1 and matches no index.
    Fill(dc, button.bounds, i == box.pressedButton ? kPressedColor : kButtonColor);
    Outline(dc, button.bounds);
    Write(dc, button.label, button.bounds, RGB(0, 0, 0), DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  }
  Outline(dc, {0, 0, width, height});
  DeleteDC(dc);
}

}  // namespace platform::user
