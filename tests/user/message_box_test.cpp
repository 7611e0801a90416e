// Message boxes: modal, with a nested loop in which timers and paints go on, dismissed by a tap
// on a button or by the host, drawn over the windows.
#include <gtest/gtest.h>

#include "recording_window.h"
#include "user/screen/composer.h"
#include "user/screen/message_box.h"

namespace user_tests {
namespace {

using platform::hosts::InputEvent;

// The test of the box staying on top tells window from box by this colour, so it must differ from
// what the box draws at the middle of the screen.
constexpr COLORREF windowColor = RGB(0xC0, 0x10, 0x10);

// The centre of button `index` of the topmost box, in screen pixels.
POINT ButtonCentre(std::size_t index) {
  // Needs an open box, since back() on an empty list is undefined; the tests therefore call this
  // from host steps that run while MessageBoxW waits. Button bounds are relative to the box: a box
  // at left 100 with a button from 20 to 80 gives x 100 + 50 = 150.
  const auto& box = *platform::user::OpenBoxes().back();
  const RECT& button = box.buttons.at(index).bounds;
  return {box.bounds.left + (button.left + button.right) / 2, box.bounds.top + (button.top + button.bottom) / 2};
}

// MessageBoxW does not return until its box ends, so the tests queue what the host shall do first,
// and the box's own loop then plays it. Calling ClearLog just before the box leaves only messages
// from its lifetime in the log.
class MessageBoxTest : public WindowTest {
 protected:
  // Each paint fills the window with one colour; each timer tick asks for a paint.
  HWND MakePaintingWindow() {
    Handle(WM_PAINT, [](HWND window, WPARAM, LPARAM) -> std::optional<LRESULT> {
      PAINTSTRUCT paint;
      // BeginPaint also validates the update region; without it the window would stay invalid and
      // WM_PAINT would be handed out again and again.
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      HBRUSH brush = CreateSolidBrush(windowColor);
      FillRect(dc, &client, brush);
      DeleteObject(brush);
      EndPaint(window, &paint);
      return 0;
    });
    Handle(WM_TIMER, [](HWND window, WPARAM, LPARAM) -> std::optional<LRESULT> {
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    });
    HWND window = MakeWindow(u"Owner", WS_VISIBLE, {0, 0, 480, 640});
    // Paints now, so that the first paint is over before a test starts counting.
    UpdateWindow(window);
    return window;
  }
};

TEST_F(MessageBoxTest, TimersAndPaintsGoOnInTheBoxesLoop) {
  HWND window = MakePaintingWindow();
  SetTimer(window, 1, 25, nullptr);
  host().Wait(100).Dismiss();
  ClearLog();
  EXPECT_EQ(MessageBoxW(window, u"Unable to create Sensor Event", u"Error", MB_OK | MB_TOPMOST), IDOK);
  std::vector<long long> ticks;
  for (const Received& tick : Only({WM_TIMER})) ticks.push_back(tick.time);
  // The tick due at 100 still arrives before the dismiss that follows the wait of 100, which makes
  // four ticks of 25.
  EXPECT_EQ(ticks, (std::vector<long long>{25, 50, 75, 100}));
  EXPECT_EQ(KindsOf({WM_TIMER, WM_PAINT}),
            (std::vector<UINT>{WM_TIMER, WM_PAINT, WM_TIMER, WM_PAINT, WM_TIMER, WM_PAINT, WM_TIMER, WM_PAINT}));
}

TEST_F(MessageBoxTest, TheOwnerIsInactiveWhileTheBoxIsUpAndActiveAgainAfter) {
  HWND window = MakePaintingWindow();
  host().Dismiss();
  ClearLog();
  MessageBoxW(window, u"text", u"Error", MB_OK);
  const auto activations = Only({WM_ACTIVATE});
  ASSERT_EQ(activations.size(), 2u);
  // The low word holds the activation state; the high word of wParam tells whether the window is
  // minimized.
  EXPECT_EQ(LOWORD(activations[0].wParam), WA_INACTIVE);
  EXPECT_EQ(LOWORD(activations[1].wParam), WA_ACTIVE);
  EXPECT_EQ(GetForegroundWindow(), window);
}

TEST_F(MessageBoxTest, ABoxWithoutOwnerWorksBeforeAnyWindowAndIsReportedToTheHost) {
  host().Dismiss();
  EXPECT_EQ(MessageBoxW(nullptr, u"Unable to load Sensor DLL", u"Error", MB_OK | MB_TOPMOST), IDOK);
  ASSERT_EQ(host().boxes().size(), 1u);
  EXPECT_EQ(platform::hosts::DescribeMessageBox(host().boxes()[0]),
            "message box: owner none, title \"Error\", text \"Unable to load Sensor DLL\"");
}

TEST_F(MessageBoxTest, TheReportNamesTheOwnerByItsTitle) {
  HWND window = MakePaintingWindow();
  host().Dismiss();
  MessageBoxW(window, u"two\nlines \"quoted\"", u"Error", MB_OK);
  ASSERT_EQ(host().boxes().size(), 1u);
  // The line break and the quotes inside the text are reported as escapes, which keeps the report
  // on one line and its fields distinguishable.
  EXPECT_EQ(platform::hosts::DescribeMessageBox(host().boxes()[0]),
            "message box: owner \"Owner\", title \"Error\", text \"two\\nlines \\\"quoted\\\"\"");
}

// Taps on a box: only a press and a release on the same button end it.
struct TapCase {
  const char* name;
  UINT type;
  std::function<void(testing_support::ScriptedHost&)> taps;
  int expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the bytes of
// the struct.
void PrintTo(const TapCase& tap, std::ostream* out) { *out << tap.name; }

class BoxTapTest : public MessageBoxTest, public ::testing::WithParamInterface<TapCase> {};

// The place is passed as a function because no box exists yet when the step is queued. It is asked
// once, before the press, so that the release uses the same point and needs no box of its own to
// look up.
void TapAt(testing_support::ScriptedHost& host, std::function<POINT()> where) {
  host.Then([&host, where] {
    const POINT point = where();
    host.GiveNow({InputEvent::Kind::PointerDown, point});
    host.GiveNow({InputEvent::Kind::PointerUp, point});
  });
}

TEST_P(BoxTapTest, EndsWithTheTappedButton) {
  HWND window = MakePaintingWindow();
  GetParam().taps(host());
  // Whatever the taps left open, the host's dismiss ends it with the first button.
  host().Dismiss();
  ClearLog();
  EXPECT_EQ(MessageBoxW(window, u"text", u"Title", GetParam().type), GetParam().expected);
  // The owner covers the whole 480 x 640 screen, so a tap at (5, 5) would land on it if the box
  // let input through.
  EXPECT_TRUE(Only({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE}).empty()) << "pointer input went past the box";
}

// The Cancel and No rows tap button 1, so their results differ from the first button that a
// dismiss gives. The last two rows expect IDOK from the dismiss: their taps must leave the box
// open.
INSTANTIATE_TEST_SUITE_P(
    Taps, BoxTapTest,
    ::testing::Values(
        TapCase{"OkButton", MB_OK, [](auto& h) { TapAt(h, [] { return ButtonCentre(0); }); }, IDOK},
        TapCase{"CancelButton", MB_OKCANCEL,
                [](auto& h) { TapAt(h, [] { return ButtonCentre(1); }); }, IDCANCEL},
        TapCase{"NoButton", MB_YESNO, [](auto& h) { TapAt(h, [] { return ButtonCentre(1); }); },
                IDNO},
        TapCase{"OutsideTheBoxOnTheWindow", MB_OKCANCEL, [](auto& h) { TapAt(h, [] { return POINT{5, 5}; }); }, IDOK},
        TapCase{"PressOnCancelReleaseElsewhere", MB_OKCANCEL,
                [](auto& h) {
                  // Press and release are at different points here, which TapAt cannot do.
                  h.Then([&h] {
                    h.GiveNow({InputEvent::Kind::PointerDown, ButtonCentre(1)});
                    h.GiveNow({InputEvent::Kind::PointerUp, POINT{5, 5}});
                  });
                },
                IDOK}),
    [](const auto& info) { return info.param.name; });

TEST_F(MessageBoxTest, TheBoxStaysOnTopOfAWindowThatRepaintsUnderIt) {
  HWND window = MakePaintingWindow();
  SetTimer(window, 1, 25, nullptr);
  const POINT centre{240, 320};
  std::uint32_t duringBox = 0;
  // Waiting 50 lets the ticks at 25 and 50 repaint the owner under the box before the screen is
  // composed and read.
  host().Wait(50).Then([&] { duringBox = platform::user::ComposeScreen().at(centre.x, centre.y); }).Dismiss();
  MessageBoxW(window, u"text", u"Error", MB_OK);
  // The composed picture holds pixels, not COLORREF values, so the colour is converted before it
  // is compared.
  const std::uint32_t windowPixel = platform::gdi::PixelFromColor(windowColor);
  EXPECT_NE(duringBox, windowPixel) << "the window's paint showed through the box";
  EXPECT_EQ(platform::user::ComposeScreen().at(centre.x, centre.y), windowPixel) << "the box stayed after it ended";
}

TEST_F(MessageBoxTest, AQuitRequestEndsTheBoxAndStillReachesTheProgramsLoop) {
  HWND window = MakePaintingWindow();
  host().Then([] { PostQuitMessage(3); });
  // The box ends with 0, no button's id, and the quit must be put back for the outer loop:
  // GetMessageW then returns FALSE with the exit code 3.
  EXPECT_EQ(MessageBoxW(window, u"text", u"Error", MB_OK), 0);
  MSG message;
  EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), FALSE);
  EXPECT_EQ(message.wParam, 3u);
}

}  // namespace
}  // namespace user_tests
