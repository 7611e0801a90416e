// Classes and windows: registration, creation with WM_CREATE inside the call, placement in the
// work area, showing, moving, painting and destruction.
#include <gtest/gtest.h>

#include "recording_window.h"
#include "user/screen/screen.h"

namespace user_tests {
namespace {

// Runs the window calls against the platform's implementation and compares both the state they
// report and the messages the windows receive. Windows come from the recorder class, whose
// messages go to a log; Handle lets a test answer a message itself, while KindsOf and Only pick
// chosen messages out of the log. Where only later messages matter, the log is cleared once the
// windows exist. The taskbar setting outlives a single test, so TearDown turns it back on for
// whichever test runs next.
class WindowCallsTest : public WindowTest {
 protected:
  void TearDown() override {
    // Without this, a test that hid the taskbar would leave the next one with a work area starting
    // at 0 instead of 52.
    platform::user::SetTaskbarShown(true);
    WindowTest::TearDown();
  }
};

TEST_F(WindowCallsTest, WmCreateArrivesInsideTheCallWithTheCreationArguments) {
  int seenParameter = 0;
  std::u16string seenTitle;
  // lParam points to the creation arguments only while the message is handled, so the handler
  // copies out what the test checks later. Returning 0 lets the creation go on.
  Handle(WM_CREATE, [&](HWND, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    seenParameter = *static_cast<int*>(creation->lpCreateParams);
    seenTitle = creation->lpszName;
    return 0;
  });
  int parameter = 42;
  HWND window = CreateWindowExW(0, recorderClass, u"Trellin", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, &parameter);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(seenParameter, 42);
  EXPECT_EQ(seenTitle, u"Trellin");
  // Shown as the top window during creation, so it is active when the call returns.
  EXPECT_EQ(KindsOf({WM_CREATE, WM_ACTIVATE}), (std::vector<UINT>{WM_CREATE, WM_ACTIVATE}));
  // Compares the whole wParam, so the high word, which tells whether the window is minimised, must
  // be zero as well.
  EXPECT_EQ(Only({WM_ACTIVATE}).at(0).wParam, static_cast<WPARAM>(WA_ACTIVE));
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(GetForegroundWindow(), window);
}

TEST_F(WindowCallsTest, ACreationRefusedByWmCreateGivesNoWindow) {
  // Answering WM_CREATE with -1 makes CreateWindowExW destroy the half-made window and return
  // null, which is why WM_DESTROY is still expected after WM_CREATE.
  Handle(WM_CREATE, [](HWND, WPARAM, LPARAM) -> std::optional<LRESULT> { return -1; });
  HWND window = CreateWindowExW(0, recorderClass, u"refused", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(KindsOf({WM_CREATE, WM_DESTROY}), (std::vector<UINT>{WM_CREATE, WM_DESTROY}));
  EXPECT_EQ(FindWindowW(recorderClass, u"refused"), nullptr);
}

TEST_F(WindowCallsTest, WindowsAreMadeOnlyOfRegisteredClasses) {
  // Clears the thread's error code, so the code read below must come from the failed creation.
  SetLastError(0);
  EXPECT_EQ(CreateWindowExW(0, u"Unregistered", u"x", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
  WNDCLASSW again{};
  // With a valid procedure set, the name clash is the only thing left to refuse.
  again.lpfnWndProc = DefWindowProcW;
  again.lpszClassName = u"RECORDER";  // class names ignore case
  EXPECT_EQ(RegisterClassW(&again), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  WNDCLASSW withoutProcedure{};
  withoutProcedure.lpszClassName = u"NoProcedure";
  EXPECT_EQ(RegisterClassW(&withoutProcedure), 0);
}

// The placement gives left, top, width and height, while the expected RECT gives edges: {10, 20,
// 100, 50} becomes {10, 20, 110, 70}.
struct PlacementCase {
  const char* name;
  bool taskbarShown;
  Placement placement;
  RECT expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PlacementCase; failures then show the case's name rather than its bytes.
void PrintTo(const PlacementCase& placement, std::ostream* out) { *out << placement.name; }

class PlacementTest : public WindowCallsTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, PutsTheWindowWhereAsked) {
  // Set before the window is made, because default positions and sizes are worked out from the
  // work area at creation.
  platform::user::SetTaskbarShown(GetParam().taskbarShown);
  HWND window = MakeWindow(u"placed", 0, GetParam().placement);
  RECT bounds, client;
  ASSERT_TRUE(GetWindowRect(window, &bounds));
  ASSERT_TRUE(GetClientRect(window, &client));
  const RECT& expected = GetParam().expected;
  EXPECT_TRUE(EqualRect(&bounds, &expected))
      << bounds.left << "," << bounds.top << "," << bounds.right << "," << bounds.bottom;
  // The client rectangle starts at 0,0, so its right and bottom are a width and a height. They
  // equal the window's own size because these windows have no frame or caption.
  EXPECT_EQ(client.right, expected.right - expected.left);
  EXPECT_EQ(client.bottom, expected.bottom - expected.top);
}

// The screen is 480 by 640 and the taskbar takes the top 52 rows, leaving a default height of 588.
// A default size at a given place reaches the far edges: from 30,100 that is 450 by 540. The names
// become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Placements, PlacementTest,
    ::testing::Values(PlacementCase{"DefaultFillsTheWorkAreaBelowTheTaskbar", true, {}, {0, 52, 480, 640}},
                      PlacementCase{"DefaultFillsTheScreenWithoutTaskbar", false, {}, {0, 0, 480, 640}},
                      PlacementCase{"GivenPlaceAndSize", true, {10, 20, 100, 50}, {10, 20, 110, 70}},
                      PlacementCase{"DefaultSizeAtAGivenPlace", true, {30, 100, CW_USEDEFAULT, CW_USEDEFAULT},
                                    {30, 100, 480, 640}}),
    [](const auto& info) { return info.param.name; });

TEST_F(WindowCallsTest, TheWorkAreaIsTheScreenLessTheTaskbarWhileItIsShown) {
  RECT area;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0));
  EXPECT_EQ(area.top, 52);
  EXPECT_EQ(area.bottom, GetSystemMetrics(SM_CYSCREEN));
  platform::user::SetTaskbarShown(false);
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0));
  EXPECT_EQ(area.top, 0);
  EXPECT_EQ(area.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_FALSE(SystemParametersInfoW(SPI_GETWORKAREA, 0, nullptr, 0));
}

TEST_F(WindowCallsTest, TheScreenIs480By640UnlessTheStartUpCodeSaysOtherwise) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 480);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 640);
}

TEST_F(WindowCallsTest, ACloseRequestDestroysTheWindowThroughTheDefaultProcedure) {
  HWND window = MakeWindow(u"closing");
  ClearLog();
  // SendMessageW returns only after the message is handled, so the window is already gone on the
  // next line.
  SendMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  // The active window is told it is inactive before it is destroyed.
  EXPECT_EQ(KindsOf({WM_CLOSE, WM_ACTIVATE, WM_DESTROY}), (std::vector<UINT>{WM_CLOSE, WM_ACTIVATE, WM_DESTROY}));
  EXPECT_EQ(FindWindowW(recorderClass, u"closing"), nullptr);
  // The stale handle must stay harmless: a message to it gives 0 and a second destruction fails.
  EXPECT_EQ(SendMessageW(window, WM_USER, 0, 0), 0);
  EXPECT_FALSE(DestroyWindow(window));
}

TEST_F(WindowCallsTest, UpdateWindowPaintsAtOnceOnlyWhenSomethingWaitsToBePainted) {
  HWND window = MakeWindow(u"update");
  ClearLog();
  // A window just shown has its whole client area waiting, so this first call paints without any
  // InvalidateRect.
  UpdateWindow(window);
  EXPECT_EQ(Only({WM_PAINT}).size(), 1u);
  RECT pending;
  EXPECT_FALSE(GetUpdateRect(window, &pending, FALSE)) << "BeginPaint left the update region";
  UpdateWindow(window);
  EXPECT_EQ(Only({WM_PAINT}).size(), 1u);
  const RECT part{10, 10, 20, 30};
  InvalidateRect(window, &part, FALSE);
  ASSERT_TRUE(GetUpdateRect(window, &pending, FALSE));
  EXPECT_TRUE(EqualRect(&pending, &part));
  UpdateWindow(window);
  // The log was not cleared in between, so 2 means one paint for the new window and one for the
  // invalidated part.
  EXPECT_EQ(Only({WM_PAINT}).size(), 2u);
}

TEST_F(WindowCallsTest, InvalidationIsClippedToTheClientArea) {
  HWND window = MakeWindow(u"clip", WS_VISIBLE, {0, 0, 100, 100});
  // Paints away the region left by creation; otherwise the invalidation outside the window could
  // not be seen to add nothing.
  UpdateWindow(window);
  const RECT outside{200, 200, 300, 300};
  InvalidateRect(window, &outside, FALSE);
  RECT pending;
  EXPECT_FALSE(GetUpdateRect(window, &pending, FALSE));
  // Cut to the 100 by 100 client area, -10 becomes 0 and 150 becomes 100, which leaves {90, 0,
  // 100, 20}.
  const RECT straddling{90, -10, 150, 20};
  InvalidateRect(window, &straddling, FALSE);
  ASSERT_TRUE(GetUpdateRect(window, &pending, FALSE));
  const RECT clipped{90, 0, 100, 20};
  EXPECT_TRUE(EqualRect(&pending, &clipped));
}

TEST_F(WindowCallsTest, MoveWindowMovesResizesAndWithRepaintAsksForAPaint) {
  HWND window = MakeWindow(u"moving");
  UpdateWindow(window);
  ASSERT_TRUE(MoveWindow(window, 0, 0, 480, 640, TRUE));
  RECT bounds, pending;
  GetWindowRect(window, &bounds);
  const RECT full{0, 0, 480, 640};
  EXPECT_TRUE(EqualRect(&bounds, &full));
  ASSERT_TRUE(GetUpdateRect(window, &pending, FALSE));
  EXPECT_TRUE(EqualRect(&pending, &full));
  // Empties the update region, so that anything found after the move without repaint would have
  // come from that move.
  ValidateRect(window, nullptr);
  ASSERT_TRUE(MoveWindow(window, 0, 52, 480, 588, FALSE));
  EXPECT_FALSE(GetUpdateRect(window, &pending, FALSE));
}

TEST_F(WindowCallsTest, HidingTheActiveWindowActivatesTheNextOne) {
  HWND below = MakeWindow(u"below");
  HWND above = MakeWindow(u"above");
  EXPECT_EQ(GetForegroundWindow(), above);
  ClearLog();
  // The window made last is on top, so hiding it hands activation to the one below. The old window
  // must hear of its loss before the new one hears of its gain.
  ShowWindow(above, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(above));
  EXPECT_EQ(GetForegroundWindow(), below);
  const auto activations = Only({WM_ACTIVATE});
  ASSERT_EQ(activations.size(), 2u);
  EXPECT_EQ(activations[0].window, above);
  EXPECT_EQ(LOWORD(activations[0].wParam), WA_INACTIVE);
  EXPECT_EQ(activations[1].window, below);
  EXPECT_EQ(LOWORD(activations[1].wParam), WA_ACTIVE);
}

TEST_F(WindowCallsTest, ShowingTheActiveWindowAgainSendsNoActivation) {
  HWND window = MakeWindow(u"shown");
  ClearLog();
  ShowWindow(window, SW_SHOWNORMAL);
  EXPECT_TRUE(Only({WM_ACTIVATE}).empty());
}

TEST_F(WindowCallsTest, HandlesAreEvenSoThatThePopupBitCanBeAdded) {
  HWND first = MakeWindow(u"first");
  HWND second = MakeWindow(u"second");
  EXPECT_NE(first, second);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) & 1, 0u);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(second) & 1, 0u);
  // Brings the first window to the front, so the second can be in the foreground at the end only
  // through the call under test.
  ShowWindow(first, SW_SHOW);
  ClearLog();
  // Setting the low bit of an even handle loses nothing, so the call can strip it and still find
  // the window.
  EXPECT_TRUE(SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<std::uintptr_t>(second) | 1)));
  EXPECT_EQ(GetForegroundWindow(), second);
}

TEST_F(WindowCallsTest, FindWindowMatchesClassAndTitle) {
  HWND window = MakeWindow(u"Trellin");
  EXPECT_EQ(FindWindowW(recorderClass, u"Trellin"), window);
  EXPECT_EQ(FindWindowW(u"recorder", u"Trellin"), window);
  EXPECT_EQ(FindWindowW(recorderClass, nullptr), window);
  // Titles are matched with their case, unlike class names; a null title matches any.
  EXPECT_EQ(FindWindowW(recorderClass, u"trellin"), nullptr);
  EXPECT_EQ(FindWindowW(u"Glimmerfold", u"Trellin"), nullptr);
}

}  // namespace
}  // namespace user_tests
