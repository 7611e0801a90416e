// Input from the host: pointer messages to the window under the finger in its client pixels,
// activation by a tap or by the host's focus, keys to the active window.
#include <gtest/gtest.h>

#include "recording_window.h"

namespace user_tests {
namespace {

// Scripts taps, drags, keys and focus changes on the test host, then checks which messages the
// windows recorded. A test makes its windows first, since creation also sends messages, then
// queues the script, clears the log and calls RunLoop. The loop hands the scripted input to the
// windows until the closing quit ends it. Only and KindsOf then filter the shared log, so
// unrelated messages do not disturb the comparisons.
class InputRoutingTest : public WindowTest {};

TEST_F(InputRoutingTest, ATapOnAnInactiveWindowActivatesItByClickBeforeThePress) {
  HWND left = MakeWindow(u"left", WS_VISIBLE, {0, 0, 240, 640});
  HWND right = MakeWindow(u"right", WS_VISIBLE, {240, 0, 240, 640});
  // The right window was made last and is already active, so its tap gives just a press and a
  // release, at client x 300 - 240 = 60. The tap on the left one adds two activations before its
  // press, six entries in all.
  host().Tap(300, 10).Tap(10, 20).Quit();
  ClearLog();
  RunLoop();
  const auto seen = Only({WM_ACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP});
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[0].window, right);
  EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(seen[0].lParam, MAKELPARAM(60, 10));
  EXPECT_EQ(seen[1].message, static_cast<UINT>(WM_LBUTTONUP));
  EXPECT_EQ(seen[2].window, right);
  EXPECT_EQ(seen[2].wParam, static_cast<WPARAM>(WA_INACTIVE));
  EXPECT_EQ(seen[3].window, left);
  EXPECT_EQ(seen[3].wParam, static_cast<WPARAM>(WA_CLICKACTIVE));
  EXPECT_EQ(seen[4].window, left);
  EXPECT_EQ(seen[4].message, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(seen[4].lParam, MAKELPARAM(10, 20));
  EXPECT_EQ(GetForegroundWindow(), left);
}

struct PointerCase {
  const char* name;
  std::vector<POINT> downMoveUp;
  std::vector<LPARAM> expectedPoints;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const PointerCase& pointer, std::ostream* out) { *out << pointer.name; }

class PointerPointTest : public WindowTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerPointTest, ArrivesInClientPixelsAsUnsigned16BitHalves) {
  MakeWindow(u"target", WS_VISIBLE, {100, 200, 200, 200});
  const auto& points = GetParam().downMoveUp;
  host().Down(points[0].x, points[0].y).Move(points[1].x, points[1].y).Up(points[2].x, points[2].y).Quit();
  ClearLog();
  RunLoop();
  std::vector<LPARAM> seen;
  for (const Received& entry : Only({WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP})) seen.push_back(entry.lParam);
  EXPECT_EQ(seen, GetParam().expectedPoints);
}

// The window's origin is 100, 200. The drag to 50, 150 is -50, -50 in client pixels, 0xFFCE in
// each half; the release at 10, 10 is -90, -190, thus 0xFFA6 and 0xFF42.
INSTANTIATE_TEST_SUITE_P(
    Points, PointerPointTest,
    ::testing::Values(
        PointerCase{"InsideTheWindow", {{150, 250}, {160, 260}, {299, 399}},
                    {MAKELPARAM(50, 50), MAKELPARAM(60, 60), MAKELPARAM(199, 199)}},
        // The window that took the press keeps the finger, also beyond its edges.
        PointerCase{"SlidingOffTheWindow", {{150, 250}, {50, 150}, {10, 10}},
                    {MAKELPARAM(50, 50), MAKELPARAM(0xFFCE, 0xFFCE), MAKELPARAM(0xFFA6, 0xFF42)}},
        PointerCase{"APressBesideTheWindowReachesNoOne", {{50, 50}, {60, 60}, {70, 70}}, {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(InputRoutingTest, HostFocusDeactivatesAndReactivatesTheActiveWindow) {
  HWND window = MakeWindow(u"focus");
  // The Q is pressed and released between losing and regaining focus, so it must reach no window.
  host().Focus(false).KeyDown('Q').KeyUp('Q').Focus(true).Quit();
  ClearLog();
  RunLoop();
  std::vector<WPARAM> states;
  for (const Received& entry : Only({WM_ACTIVATE})) states.push_back(entry.wParam);
  EXPECT_EQ(states, (std::vector<WPARAM>{WA_INACTIVE, WA_ACTIVE}));
  EXPECT_TRUE(Only({WM_KEYDOWN}).empty()) << "a key reached a window while the host had no focus";
  EXPECT_EQ(GetForegroundWindow(), window);
}

TEST_F(InputRoutingTest, KeysGoToTheActiveWindowAndTranslateIntoCharacters) {
  HWND window = MakeWindow(u"keys");
  host().KeyDown('X').KeyUp('X').KeyDown(VK_SHIFT).KeyDown('X').KeyUp('X').KeyUp(VK_SHIFT).Quit();
  ClearLog();
  RunLoop();
  std::vector<WPARAM> characters;
  for (const Received& entry : Only({WM_CHAR})) {
    EXPECT_EQ(entry.window, window);
    characters.push_back(entry.wParam);
  }
  EXPECT_EQ(characters, (std::vector<WPARAM>{'x', 'X'}));
  // Shift counts among the six key messages, three downs and three ups, but makes no character of
  // its own.
  EXPECT_EQ(KindsOf({WM_KEYDOWN, WM_KEYUP}).size(), 6u);
}

}  // namespace
}  // namespace user_tests
