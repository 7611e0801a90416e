// The desktop window under a test's own X server, driven with real X input: the picture at each
// zoom, clicks mapped to screen pixels, a press held beyond the window, focus, keys, the close
// button, the phone's wheel and tilt, and a message box before any window.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "desktop_test.h"
#include "device/motion_sensor.h"
#include "platform/user.h"
#include "user/screen/message_box.h"

namespace desktop_tests {
namespace {

// The probe's window fills the work area below the taskbar.
constexpr int WINDOW_TOP = 52;
const std::string PROBE_WINDOW = "Desktop probe";

std::string ClientPoint(POINT screen) {
  return std::to_string(screen.x) + " " + std::to_string(screen.y - WINDOW_TOP);
}

class ProbeWindowTest : public DesktopTest {
 protected:
  std::string StartProbe(std::vector<std::string> arguments = {}) {
    return Start(ProbeProgram(), arguments, PROBE_WINDOW);
  }

  // The desktop itself, which takes the focus away from every window.
  std::string RootWindow() {
    const std::string root = desktop_.Run({"xdotool", "search", "--maxdepth", "0", "--name", ""});
    return root.substr(0, root.find('\n'));
  }

  // The lines of the probe's log that start with one of `prefixes`, once there are as many as
  // `expected` has (or the probe ended), for comparing with it.
  std::vector<std::string> LogLike(const std::vector<std::string>& expected, const std::vector<std::string>& prefixes) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::vector<std::string> lines;
    while ((lines = LinesAbout(program_->OutputSoFar(), prefixes)).size() < expected.size() && !program_->HasEnded() &&
           std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return LinesAbout(program_->OutputSoFar(), prefixes);
  }
};

class ZoomTest : public ProbeWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(ZoomTest, TheWindowShowsTheHeadlessScreenWithWholePixels) {
  const int zoom = GetParam();
  const auto headless = HeadlessPicture(ProbeProgram(), "");
  const std::string window = StartProbe({"--zoom", std::to_string(zoom)});
  ASSERT_FALSE(window.empty());
  const WindowGeometry geometry = desktop_.Geometry(window);
  EXPECT_EQ(geometry.width, 480 * zoom);
  EXPECT_EQ(geometry.height, 640 * zoom);
  EXPECT_TRUE(WindowShows(window, headless, zoom));
}

TEST_P(ZoomTest, EveryWindowPointOfAScreenPixelClicksThatPixel) {
  const int zoom = GetParam();
  const std::string window = StartProbe({"--zoom", std::to_string(zoom)});
  ASSERT_FALSE(window.empty());
  // Each press lands on the first window point of a screen pixel, each release on its last.
  const std::vector<POINT> pixels{{0, WINDOW_TOP}, {479, 639}, {241, 300}, {17, 633}};
  std::vector<std::string> expected;
  for (const POINT pixel : pixels) {
    desktop_.Press(window, pixel.x * zoom, pixel.y * zoom);
    desktop_.Release(window, pixel.x * zoom + zoom - 1, pixel.y * zoom + zoom - 1);
    expected.push_back("down " + ClientPoint(pixel));
    expected.push_back("up " + ClientPoint(pixel));
  }
  EXPECT_EQ(LogLike(expected, {"down", "move", "up"}), expected);
}

INSTANTIATE_TEST_SUITE_P(Zooms, ZoomTest, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Zoom" + std::to_string(info.param); });

TEST_F(ProbeWindowTest, WithoutAZoomTheLargestThatFitsTheDisplayIsTaken) {
  const std::string window = StartProbe();
  ASSERT_FALSE(window.empty());
  const WindowGeometry geometry = desktop_.Geometry(window);
  const int zoom = std::min(DISPLAY_WIDTH / 480, DISPLAY_HEIGHT / 640);
  EXPECT_EQ(geometry.width, 480 * zoom);
  EXPECT_EQ(geometry.height, 640 * zoom);
}

struct HeldPressCase {
  const char* name;
  bool focusedBeforeThePress;
  bool focusedDuringThePress;  // as a desktop that focuses a window on click does
  std::vector<std::string> expected;
};

void PrintTo(const HeldPressCase& press, std::ostream* out) { *out << press.name; }

class HeldPressTest : public ProbeWindowTest, public ::testing::WithParamInterface<HeldPressCase> {};

// A window with the keyboard focus, or given it by the press, captures the pointer: the press
// goes on beyond its edges and ends with the release there, and the next tap is a tap.
TEST_P(HeldPressTest, KeepsMovingBeyondTheWindowAndEndsWithTheRelease) {
  const std::string window = StartProbe({"--zoom", "1"});
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(program_->WaitForOutput("activate 1"));
  desktop_.Focus(GetParam().focusedBeforeThePress ? window : RootWindow());
  desktop_.Press(window, 100, 200);
  if (GetParam().focusedDuringThePress) desktop_.Focus(window);
  desktop_.MoveTo(window, 600, 100);
  desktop_.MoveTo(window, 300, -30);
  desktop_.Release(window, -20, 700);
  // Moving with no press held is no input, as a finger cannot hover.
  desktop_.MoveTo(window, 10, 100);
  desktop_.Click(window, 20, 100);
  EXPECT_EQ(LogLike(GetParam().expected, {"down", "move", "up"}), GetParam().expected);
}

// Beyond the window the points are what a packed point carries: unsigned 16-bit halves.
const std::vector<std::string> CAPTURED_PRESS{"down 100 148",
                                              "move 600 48",
                                              "move 300 " + std::to_string(65536 - 82),
                                              "move " + std::to_string(65536 - 20) + " 648",
                                              "up " + std::to_string(65536 - 20) + " 648",
                                              "down 20 48",
                                              "up 20 48"};

INSTANTIATE_TEST_SUITE_P(
    Focus, HeldPressTest,
    ::testing::Values(HeldPressCase{"FocusedBefore", true, false, CAPTURED_PRESS},
                      HeldPressCase{"FocusedByThePress", false, true, CAPTURED_PRESS}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProbeWindowTest, FocusLeavingAndComingBackArrivesAsActivation) {
  const std::string window = StartProbe();
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(program_->WaitForOutput("activate 1"));
  desktop_.Focus(window);
  desktop_.Focus(RootWindow());
  ASSERT_TRUE(program_->WaitForOutput("activate 0"));
  desktop_.Focus(window);
  const std::vector<std::string> expected{"activate 1", "activate 0", "activate 1"};
  EXPECT_EQ(LogLike(expected, {"activate"}), expected);
}

TEST_F(ProbeWindowTest, TheClickThatBringsTheWindowForwardIsATapToo) {
  const std::string window = StartProbe({"--zoom", "1"});
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(program_->WaitForOutput("activate 1"));
  desktop_.Focus(RootWindow());
  ASSERT_TRUE(program_->WaitForOutput("activate 0"));
  // The focus and the press reach the window together, as when a desktop focuses on click.
  const WindowGeometry geometry = desktop_.Geometry(window);
  desktop_.Run({"xdotool", "windowfocus", window, "mousemove", std::to_string(geometry.x + 30),
                std::to_string(geometry.y + 100), "mousedown", "1", "mouseup", "1"});
  const std::vector<std::string> expected{"activate 1", "activate 0", "activate 1", "down 30 48", "up 30 48"};
  EXPECT_EQ(LogLike(expected, {"activate", "down", "up"}), expected);
}

TEST_F(ProbeWindowTest, KeysArriveAsVirtualKeysAndCtrlQWorksTheAccelerator) {
  const std::string window = StartProbe();
  ASSERT_FALSE(window.empty());
  desktop_.Keys(window, "x");
  desktop_.Keys(window, "7");
  desktop_.Keys(window, "ctrl+q");
  const Ended ended = Finish();
  EXPECT_EQ(ended.exitCode, 5) << ended.errors;
  EXPECT_EQ(LinesAbout(ended.output, {"keydown", "command", "quit"}),
            (std::vector<std::string>{"keydown 88", "keydown 55", "keydown 17", "command 40000", "quit 5"}));
}

TEST_F(ProbeWindowTest, TheCloseButtonClosesTheWindowAndTheProgramEndsWithZero) {
  const std::string window = StartProbe();
  ASSERT_FALSE(window.empty());
  desktop_.AskToClose(window);
  const Ended ended = Finish();
  EXPECT_EQ(ended.exitCode, 0) << ended.errors;
  EXPECT_EQ(LinesAbout(ended.output, {"close", "destroy", "quit"}),
            (std::vector<std::string>{"close", "destroy", "quit 0"}));
}

TEST_F(ProbeWindowTest, TheMouseWheelAndMiddleButtonWorkThePhonesWheel) {
  const std::string window = StartProbe({"--", "--wheel"});
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(program_->WaitForOutput("wheel taken")) << program_->OutputSoFar();
  desktop_.ClickButton(window, 4);
  desktop_.ClickButton(window, 5);
  desktop_.ClickButton(window, 2);
  // One step clockwise (0x800 | 1), one anticlockwise (0x900 | 1), then a press; no pointer input.
  const std::vector<std::string> expected{"wheel taken", "wheel turn 2049", "wheel turn 2305", "wheel press"};
  EXPECT_EQ(LogLike(expected, {"wheel", "down", "up"}), expected);
}

TEST_F(ProbeWindowTest, TheTiltKeyTiltsThePhoneAndNeverReachesTheProgram) {
  const std::string window = StartProbe();
  ASSERT_FALSE(window.empty());
  const std::uint32_t before = platform::device::TiltCount();
  desktop_.Keys(window, "F5");
  desktop_.Keys(window, "x");
  ASSERT_TRUE(program_->WaitForOutput("keydown 88"));
  EXPECT_EQ(platform::device::TiltCount(), before + 1);
  EXPECT_EQ(LinesAbout(program_->OutputSoFar(), {"keydown"}), (std::vector<std::string>{"keydown 88"}));
}

// The window waits for input with no deadline at all; a message from another process wakes it.
TEST_F(ProbeWindowTest, AMessagePostedFromAnotherProcessWakesTheIdleWindow) {
  const std::string window = StartProbe();
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(program_->WaitForOutput("paint"));
  const auto script = device_.root() / "empty-script.txt";
  std::ofstream(script).flush();
  const Ended poster = RunProgram({ProbeProgram().string(), "--headless", "--script", script.string(), "--device",
                                   device_.root().string(), "--", "--post"},
                                  display_.name(), device_.root());
  ASSERT_EQ(poster.output, "sent\n") << poster.errors;
  EXPECT_TRUE(program_->WaitForOutput("posted 1 2")) << program_->OutputSoFar();
}

// The probe's box before any window: title "Notice", OK and Cancel.
POINT BoxButtonCentre(std::size_t button) {
  platform::user::ModalBox box;
  box.title = u"Notice";
  box.text = u"Nothing is open yet";
  box.buttons = {{u"OK", IDOK, {}}, {u"Cancel", IDCANCEL, {}}};
  platform::user::LayOutAndDrawBox(box, 480, 640);
  const RECT& bounds = box.buttons.at(button).bounds;
  return {box.bounds.left + (bounds.left + bounds.right) / 2, box.bounds.top + (bounds.top + bounds.bottom) / 2};
}

struct BoxAnswer {
  const char* name;
  int zoom;
  // Clicks a button (by index), or asks the window to close.
  std::optional<std::size_t> button;
  int expected;
};

void PrintTo(const BoxAnswer& answer, std::ostream* out) { *out << answer.name; }

class BoxBeforeAnyWindowTest : public ProbeWindowTest, public ::testing::WithParamInterface<BoxAnswer> {};

TEST_P(BoxBeforeAnyWindowTest, ShowsTheProgramsNameAndIsAnsweredOnTheDesktop) {
  const BoxAnswer& answer = GetParam();
  const auto headless = HeadlessPicture(ProbeProgram(), "", {"--", "--box"});
  // With no window of the program yet, the desktop window goes by the executable's name.
  const std::string window = Start(ProbeProgram(), {"--zoom", std::to_string(answer.zoom), "--", "--box"}, "desktop_probe");
  ASSERT_FALSE(window.empty());
  EXPECT_TRUE(WindowShows(window, headless, answer.zoom));
  if (answer.button) {
    const POINT centre = BoxButtonCentre(*answer.button);
    desktop_.Click(window, centre.x * answer.zoom, centre.y * answer.zoom);
  } else {
    desktop_.AskToClose(window);
  }
  const Ended ended = Finish();
  EXPECT_EQ(ended.exitCode, 0) << ended.errors;
  EXPECT_EQ(LinesAbout(ended.output, {"box"}), (std::vector<std::string>{"box " + std::to_string(answer.expected)}));
  EXPECT_NE(ended.errors.find("message box: owner none, title \"Notice\", text \"Nothing is open yet\""),
            std::string::npos)
      << ended.errors;
}

INSTANTIATE_TEST_SUITE_P(Answers, BoxBeforeAnyWindowTest,
                         ::testing::Values(BoxAnswer{"OkAtZoomOne", 1, 0, IDOK},
                                           BoxAnswer{"CancelAtZoomTwo", 2, 1, IDCANCEL},
                                           BoxAnswer{"CloseButtonAsEscape", 1, std::nullopt, IDCANCEL}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktop_tests
