// The screen shown through the composer's damage, and the picture it hands over whole, equal the
// screen composed whole, after every step of windows painting, moving, hiding, the shell's bars
// coming and going, and a box over the taskbar.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "image_comparison.h"
#include "recording_window.h"
#include "user/screen/composer.h"
#include "user/screen/message_box.h"
#include "user/screen/screen.h"

namespace user_tests {
namespace {

using testing_support::ImagesMatch;

struct Step {
  const char* name;
  std::function<void(HWND back, HWND front)> act;
};

class ComposerTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Each paint fills what it is asked to paint with a colour no earlier paint used, so that a
    // stale pixel on the host's picture cannot pass for a fresh one.
    Handle(WM_PAINT, [this](HWND window, WPARAM, LPARAM) -> std::optional<LRESULT> {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      if (window == back_ && spotX_) {
        PaintFrame(dc);
        EndPaint(window, &paint);
        return 0;
      }
      HBRUSH brush = CreateSolidBrush(RGB(40 + 7 * paints_, 250 - 11 * paints_, window == back_ ? 60 : 200));
      ++paints_;
      FillRect(dc, &paint.rcPaint, brush);
      DeleteObject(brush);
      EndPaint(window, &paint);
      return 0;
    });
    back_ = MakeWindow(u"Back", WS_VISIBLE, Placement{0, 0, 480, 640});
    front_ = MakeWindow(u"Front", WS_VISIBLE, Placement{100, 120, 200, 150});
    UpdateWindow(back_);
    UpdateWindow(front_);
  }
  void TearDown() override {
    SHFullScreen(back_, SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON | SHFS_SHOWSTARTICON);
    if (artDc_ != nullptr) {
      DeleteDC(artDc_);
      DeleteObject(art_);
    }
    WindowTest::TearDown();
  }

  // As a game paints: a frame bitmap drawn from art kept between paints, with a spot at
  // (`spotX_`, `spotY_`), copied whole to the back window.
  void PaintFrame(HDC dc) {
    if (artDc_ == nullptr) {
      artDc_ = CreateCompatibleDC(dc);
      art_ = CreateCompatibleBitmap(dc, 480, 640);
      SelectObject(artDc_, art_);
      HBRUSH artBrush = CreateSolidBrush(RGB(30, 90, 150));
      const RECT whole{0, 0, 480, 640};
      FillRect(artDc_, &whole, artBrush);
      DeleteObject(artBrush);
    }
    HDC frameDc = CreateCompatibleDC(dc);
    HBITMAP frame = CreateCompatibleBitmap(dc, 480, 640);
    HGDIOBJ frameBefore = SelectObject(frameDc, frame);
    BitBlt(frameDc, 0, 0, 480, 640, artDc_, 0, 0, SRCCOPY);
    HBRUSH spotBrush = CreateSolidBrush(RGB(250, 250, 0));
    const RECT spot{*spotX_, spotY_, *spotX_ + 40, spotY_ + 40};
    FillRect(frameDc, &spot, spotBrush);
    BitBlt(dc, 0, 0, 480, 640, frameDc, 0, 0, SRCCOPY);
    SelectObject(frameDc, frameBefore);
    DeleteObject(frame);
    DeleteDC(frameDc);
    DeleteObject(spotBrush);
  }

  HWND back_ = nullptr;
  HWND front_ = nullptr;
  int paints_ = 0;
  std::optional<int> spotX_;
  int spotY_ = 200;
  HDC artDc_ = nullptr;
  HBITMAP art_ = nullptr;
};

// Paints `area` of the window again, or all of it.
void Repaint(HWND window, std::optional<RECT> area = std::nullopt) {
  InvalidateRect(window, area ? &*area : nullptr, FALSE);
  UpdateWindow(window);
}

const Step kSteps[] = {
    {"first_show", [](HWND, HWND) {}},
    {"back_repaints_a_corner", [](HWND back, HWND) { Repaint(back, RECT{10, 60, 50, 90}); }},
    {"front_repaints_whole", [](HWND, HWND front) { Repaint(front); }},
    {"front_moves",
     [](HWND, HWND front) {
       MoveWindow(front, 150, 300, 120, 60, TRUE);
       UpdateWindow(front);
     }},
    {"back_repaints_under_front", [](HWND back, HWND) { Repaint(back, RECT{140, 290, 300, 380}); }},
    {"front_hidden", [](HWND, HWND front) { ShowWindow(front, SW_HIDE); }},
    {"bars_hidden_for_full_screen",
     [](HWND back, HWND) { SHFullScreen(back, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON); }},
    {"full_screen_window_repaints", [](HWND back, HWND) { Repaint(back); }},
    {"full_screen_window_repaints_a_strip", [](HWND back, HWND) { Repaint(back, RECT{0, 600, 480, 640}); }},
    {"front_shown_over_full_screen", [](HWND, HWND front) { ShowWindow(front, SW_SHOW); }},
    {"bars_back", [](HWND back, HWND) { SHFullScreen(back, SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON | SHFS_SHOWSTARTICON); }},
    {"front_comes_forward", [](HWND, HWND front) { SetForegroundWindow(front); }},
    {"back_comes_forward", [](HWND back, HWND) { SetForegroundWindow(back); }},
};

TEST_F(ComposerTest, TheDamagedScreenEqualsTheScreenComposedWholeAfterEveryStep) {
  for (const Step& step : kSteps) {
    step.act(back_, front_);
    platform::user::ShowScreenIfChanged();
    const platform::gdi::PixelBuffer whole = platform::user::ComposeScreen();
    EXPECT_TRUE(ImagesMatch(host().screen(), whole, std::string("composer_") + step.name)) << "after " << step.name;
    EXPECT_TRUE(ImagesMatch(host().lastShown(), whole, std::string("composer_shown_") + step.name))
        << "the picture handed over whole after " << step.name;
  }
}

TEST_F(ComposerTest, NothingChangedShowsNothing) {
  platform::user::ShowScreenIfChanged();
  const int shows = host().shows();
  platform::user::ShowScreenIfChanged();
  EXPECT_EQ(host().shows(), shows);
  Repaint(back_);
  platform::user::ShowScreenIfChanged();
  EXPECT_EQ(host().shows(), shows + 1);
}

// A frame that differs from the one shown in a part, that part partly under the front window:
// the host is told of that part alone, and shows what composing the screen whole shows.
TEST_F(ComposerTest, AFrameChangedInAPartShowsThatPartAlone) {
  spotX_ = 20;
  Repaint(back_);
  platform::user::ShowScreenIfChanged();
  spotX_ = 80;
  Repaint(back_);
  platform::user::ShowScreenIfChanged();
  const std::vector<RECT>& damage = host().lastDamage();
  ASSERT_FALSE(damage.empty());
  for (const RECT& area : damage)
    EXPECT_TRUE(area.left >= 20 && area.top >= 200 && area.right <= 120 && area.bottom <= 240)
        << area.left << "," << area.top << "-" << area.right << "," << area.bottom;
  EXPECT_TRUE(ImagesMatch(host().screen(), platform::user::ComposeScreen(), "composer_frame_part"));
}

// On a screen short enough for a box to reach up over the taskbar, a frame that changed in a
// part under the taskbar has the taskbar drawn again whole: the box stays over all of it.
TEST_F(ComposerTest, ABoxOverTheTaskbarStaysOverItWhenAFrameChangesUnderIt) {
  platform::user::SetScreenSize(480, 240);
  spotX_ = 400;
  spotY_ = 5;
  Repaint(back_);
  bool checked = false;
  host()
      .Then([&] {
        const auto& boxes = platform::user::OpenBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        ASSERT_LT(boxes.front()->bounds.top, platform::user::kTaskbarHeight) << "the box reaches over the taskbar";
        platform::user::ShowScreenIfChanged();
        spotX_ = 430;
        Repaint(back_);
        platform::user::ShowScreenIfChanged();
        const platform::gdi::PixelBuffer whole = platform::user::ComposeScreen();
        EXPECT_TRUE(ImagesMatch(host().screen(), whole, "composer_box_over_taskbar"));
        EXPECT_TRUE(ImagesMatch(host().lastShown(), whole, "composer_box_over_taskbar_shown"))
            << "the picture handed over whole, as a snapshot reads it";
        checked = true;
      })
      .Dismiss();
  MessageBoxW(back_, u"text", u"Error", MB_OK);
  platform::user::SetScreenSize(platform::user::kDefaultScreenWidth, platform::user::kDefaultScreenHeight);
  EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace user_tests
