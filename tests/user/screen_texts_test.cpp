// The texts a screen shows, as the host is told them: those DrawTextW drew during each shown
// window's last paint (into any context, the program's frame bitmap included), in drawing order,
// bottom window first; not a measuring DT_CALCRECT, not text drawn outside a paint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/provision.h"
#include "recording_window.h"
#include "user/screen/composer.h"

namespace user_tests {
namespace {

using Texts = std::vector<std::u16string>;

class ScreenTextsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    platform::device::ProvisionDevice();
  }

  // A window whose paint draws `texts` (owned by the test) off screen, as the program does, then
  // copies the frame in; each paint also measures a text it does not draw.
  HWND MakeTextWindow(const char16_t* title, const Texts& texts, Placement placement) {
    HWND window = MakeWindow(title, WS_VISIBLE, placement);
    paints_[window] = &texts;
    Handle(WM_PAINT, [this](HWND painted, WPARAM, LPARAM) -> std::optional<LRESULT> {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(painted, &paint);
      HDC frame = CreateCompatibleDC(dc);
      HBITMAP bitmap = CreateCompatibleBitmap(dc, 200, 100);
      HGDIOBJ previous = SelectObject(frame, bitmap);
      RECT measured{0, 0, 200, 100};
      DrawTextW(frame, u"Only measured", -1, &measured, DT_CALCRECT);
      for (const std::u16string& text : *paints_.at(painted)) {
        RECT rect{0, 0, 200, 100};
        DrawTextW(frame, text.c_str(), -1, &rect, DT_CENTER);
      }
      BitBlt(dc, 0, 0, 200, 100, frame, 0, 0, SRCCOPY);
      SelectObject(frame, previous);
      DeleteObject(bitmap);
      DeleteDC(frame);
      EndPaint(painted, &paint);
      return 0;
    });
    return window;
  }

  void Repaint(HWND window) {
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    platform::user::ShowScreenIfChanged();
  }

  std::map<HWND, const Texts*> paints_;
};

TEST_F(ScreenTextsTest, AreWhatEachShownWindowsLastPaintDrewBottomFirst) {
  Texts back{u"Trellin", u"Player 1's turn"};
  Texts front{u"Error"};
  HWND backWindow = MakeTextWindow(u"Back", back, Placement{0, 0, 480, 640});
  HWND frontWindow = MakeTextWindow(u"Front", front, Placement{100, 100, 200, 100});
  Repaint(backWindow);
  Repaint(frontWindow);
  EXPECT_EQ(host().lastTexts(), (Texts{u"Trellin", u"Player 1's turn", u"Error"}));

  back = {u"Trellin", u"Player 2's turn", u"1"};
  Repaint(backWindow);
  EXPECT_EQ(host().lastTexts(), (Texts{u"Trellin", u"Player 2's turn", u"1", u"Error"}));

  ShowWindow(frontWindow, SW_HIDE);
  platform::user::ShowScreenIfChanged();
  EXPECT_EQ(host().lastTexts(), (Texts{u"Trellin", u"Player 2's turn", u"1"}));
}

TEST_F(ScreenTextsTest, LeaveOutTextDrawnOutsideAPaint) {
  Texts texts{u"Home"};
  HWND window = MakeTextWindow(u"Only", texts, Placement{0, 0, 480, 640});
  Repaint(window);
  HDC dc = GetDC(window);
  RECT rect{0, 0, 100, 20};
  DrawTextW(dc, u"Drawn later", -1, &rect, 0);
  ReleaseDC(window, dc);
  platform::user::ShowScreenIfChanged();
  EXPECT_EQ(host().lastTexts(), (Texts{u"Home"}));
}

}  // namespace
}  // namespace user_tests
