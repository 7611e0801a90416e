// The shell's own parts of the screen: the taskbar along the top and the input-panel button.
#include "user/screen/shell_bars.h"

#include <algorithm>

#include "platform/gdi.h"
#include "user/screen/activation.h"
#include "user/screen/screen.h"
#include "user/windows/window_table.h"

namespace platform::user {
namespace {

// Paints the shell's bars into the screen's pixel buffer and reports the rectangles they cover.
// DrawShellBars makes one device context on the buffer, lends it to the painter of each bar that
// is shown, and deletes it afterwards. ShellBarAreas asks the same visibility questions and takes
// the button's place from the same helper as its painter, so the areas and the drawing agree.
// Nothing is remembered between calls: visibility and the front window's title are read afresh.
constexpr COLORREF kTaskbarTop = RGB(0x2A, 0x5C, 0xA8);
constexpr COLORREF kTaskbarBottom = RGB(0x0A, 0x24, 0x50);
constexpr COLORREF kStartRing = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kStartFace = RGB(0x3C, 0xA0, 0x3C);
constexpr COLORREF kButtonFace = RGB(0x1A, 0x3A, 0x70);
constexpr COLORREF kKeyFace = RGB(0xDC, 0xE4, 0xF0);
constexpr int kStartIconSize = 36;
constexpr int kInputButtonWidth = 72;
constexpr int kInputButtonHeight = 44;

void Fill(HDC dc, RECT area, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

// Step 0 gives `from` and step `steps - 1` gives `to` exactly. The sum is done in int, so a
// channel may fall: from 42 to 10 at step 20 of 41 gives 42 + (-32 * 20 / 40) = 26. The max keeps
// a single step from dividing by zero.
BYTE Mix(BYTE from, BYTE to, int step, int steps) {
  return static_cast<BYTE>(from + (to - from) * step / std::max(1, steps - 1));
}

void DrawTaskbar(HDC dc, int width) {
  for (int row = 0; row < kTaskbarHeight; ++row) {
    const COLORREF color = RGB(Mix(GetRValue(kTaskbarTop), GetRValue(kTaskbarBottom), row, kTaskbarHeight),
                               Mix(GetGValue(kTaskbarTop), GetGValue(kTaskbarBottom), row, kTaskbarHeight),
                               Mix(GetBValue(kTaskbarTop), GetBValue(kTaskbarBottom), row, kTaskbarHeight));
    Fill(dc, {0, row, width, row + 1}, color);
  }
  int titleLeft = 12;
  if (StartIconShown()) {
    const int top = (kTaskbarHeight - kStartIconSize) / 2;
    HBRUSH face = CreateSolidBrush(kStartFace);
    HPEN ring = CreatePen(PS_SOLID, 1, kStartRing);
    HGDIOBJ oldBrush = SelectObject(dc, face);
    HGDIOBJ oldPen = SelectObject(dc, ring);
    // Corner ellipses as large as the box itself turn the rounded rectangle into a circle.
    RoundRect(dc, 8, top, 8 + kStartIconSize, top + kStartIconSize, kStartIconSize, kStartIconSize);
    // The old objects go back first, since a brush or pen must not be deleted while it is selected
    // into a context.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(face);
    DeleteObject(ring);
    titleLeft = 8 + kStartIconSize + 12;
  }
  // The taskbar names the window in front, as the phone's shell does.
  if (const Window* front = FindWindowRecord(ActiveWindow()); front != nullptr) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0xFF, 0xFF, 0xFF));
    RECT titleArea{titleLeft, 0, width - 12, kTaskbarHeight};
    DrawTextW(dc, front->title.c_str(), static_cast<int>(front->title.size()), &titleArea,
              DT_SINGLELINE | DT_VCENTER);
  }
}

RECT InputPanelButtonArea(int width, int height) {
  // On a 480 by 800 screen this gives {204, 756, 276, 800}.
  const int left = (width - kInputButtonWidth) / 2, top = height - kInputButtonHeight;
  return {left, top, left + kInputButtonWidth, height};
}

// A small keyboard on a button centred along the bottom edge.
void DrawInputPanelButton(HDC dc, int width, int height) {
  const RECT button = InputPanelButtonArea(width, height);
  const int left = button.left, top = button.top;
  Fill(dc, button, kButtonFace);
  for (int row = 0; row < 3; ++row)
    for (int key = 0; key < 6; ++key) {
      // Keys 6 by 7 pixels at steps of 8 and 9 leave gaps of 2. The last key ends 58 pixels across
      // and 35 down, inside the 72 by 44 button.
      const int x = left + 12 + key * 8, y = top + 10 + row * 9;
      Fill(dc, {x, y, x + 6, y + 7}, kKeyFace);
    }
}

}  // namespace

void DrawShellBars(gdi::PixelBuffer& screen) {
  if (!TaskbarShown() && !InputPanelButtonShown()) return;
  HDC dc = gdi::CreateBufferDC(&screen);
  if (TaskbarShown()) DrawTaskbar(dc, screen.width);
  if (InputPanelButtonShown()) DrawInputPanelButton(dc, screen.width, screen.height);
  DeleteDC(dc);
}

std::vector<RECT> ShellBarAreas(int screenWidth, int screenHeight) {
  std::vector<RECT> areas;
  if (TaskbarShown()) areas.push_back({0, 0, screenWidth, kTaskbarHeight});
  if (InputPanelButtonShown()) areas.push_back(InputPanelButtonArea(screenWidth, screenHeight));
  return areas;
}

}  // namespace platform::user
