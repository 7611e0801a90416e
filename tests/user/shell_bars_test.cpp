// The shell's bars on the composed screen: a full-screen window hides them and brings them back.
#include <gtest/gtest.h>

#include "recording_window.h"
#include "user/screen/composer.h"
#include "user/screen/screen.h"

namespace user_tests {
namespace {

// The window fills the 480 by 640 screen with this one colour, so any composed pixel of another
// colour belongs to something drawn over it. The tests switch the bars through SHFullScreen,
// compose the screen afresh and count such pixels in the rows where a bar belongs.
constexpr COLORREF windowColor = RGB(10, 200, 30);

class ShellBarsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Set before the window is made, so that even its first paint uses this colour.
    Handle(WM_PAINT, [](HWND window, WPARAM, LPARAM) -> std::optional<LRESULT> {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      HBRUSH brush = CreateSolidBrush(windowColor);
      RECT all{0, 0, 480, 640};
      FillRect(dc, &all, brush);
      DeleteObject(brush);
      EndPaint(window, &paint);
      return 0;
    });
    window_ = MakeWindow(u"Trellin", WS_VISIBLE, Placement{0, 0, 480, 640});
    // Paints at once, as these tests run no message loop before composing.
    UpdateWindow(window_);
  }
  void TearDown() override {
    // Needs a live window, so it comes before the base TearDown destroys it.
    SHFullScreen(window_, SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON | SHFS_SHOWSTARTICON);
    WindowTest::TearDown();
  }

  // How many pixels of a band of rows differ from the window's own colour.
  static int CoveredPixels(int top, int bottom) {
    // Composes anew on each call, so a count reflects the bars as they are now. Rows run from top
    // up to but not including bottom.
    const auto screen = platform::user::ComposeScreen();
    int covered = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < screen.width; ++x)
        covered += screen.at(x, y) != platform::gdi::PixelFromColor(windowColor);
    return covered;
  }

  HWND window_ = nullptr;
};

TEST_F(ShellBarsTest, FullScreenHidesTheTaskbarAndInputButtonAndShowingBringsThemBack) {
  const int taskbarRows = platform::user::kTaskbarHeight;
  ASSERT_TRUE(SHFullScreen(window_, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON));
  EXPECT_EQ(CoveredPixels(0, taskbarRows), 0);
  EXPECT_EQ(CoveredPixels(640 - taskbarRows, 640), 0);
  RECT workArea;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
  EXPECT_EQ(workArea.top, 0);

  ASSERT_TRUE(SHFullScreen(window_, SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON | SHFS_SHOWSTARTICON));
  // Every pixel of the band must differ, 480 per row, so the taskbar may not contain windowColor
  // itself.
  EXPECT_EQ(CoveredPixels(0, taskbarRows), 480 * taskbarRows);
  // Only some pixels need differ here: the input button does not have to fill its rows.
  EXPECT_GT(CoveredPixels(640 - taskbarRows, 640), 0);
  EXPECT_EQ(CoveredPixels(taskbarRows, 640 - taskbarRows), 0);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
  // The work area starts below the taskbar again, where it began at 0 while the bar was hidden.
  EXPECT_EQ(workArea.top, taskbarRows);
}

TEST_F(ShellBarsTest, TheStartIconGoesWithoutTheTaskbar) {
  ASSERT_TRUE(SHFullScreen(window_, SHFS_SHOWTASKBAR | SHFS_SHOWSTARTICON));
  const auto withIcon = platform::user::ComposeScreen();
  // Names only the icon; the last check confirms that leaving out the taskbar flags keeps the bar
  // shown.
  ASSERT_TRUE(SHFullScreen(window_, SHFS_HIDESTARTICON));
  const auto withoutIcon = platform::user::ComposeScreen();
  // One pixel inside the icon is enough, since nothing else changed between the two compositions.
  EXPECT_NE(withIcon.at(26, 26), withoutIcon.at(26, 26));
  EXPECT_GT(CoveredPixels(0, platform::user::kTaskbarHeight), 0) << "the taskbar itself stays";
}

TEST_F(ShellBarsTest, RefusesMissingWindowsAndContradictions) {
  EXPECT_FALSE(SHFullScreen(nullptr, SHFS_HIDETASKBAR));
  EXPECT_FALSE(SHFullScreen(window_, SHFS_HIDETASKBAR | SHFS_SHOWTASKBAR));
  EXPECT_FALSE(SHFullScreen(window_, SHFS_HIDESIPBUTTON | SHFS_SHOWSIPBUTTON));
  // Two of the refused requests ask to hide the taskbar, so one applied in part before its refusal
  // would show here.
  EXPECT_TRUE(platform::user::TaskbarShown()) << "a refused request changes nothing";
}

}  // namespace
}  // namespace user_tests
