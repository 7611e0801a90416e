// The phone's libraries as a program sees them through LoadLibraryW: the navigation wheel's
// messages reach the window that took it over, and the G-sensor opens, reads and closes.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "device/motion_sensor.h"
#include "device/navigation_wheel.h"
#include "phone_device.h"
#include "test_window.h"

namespace {

using device_testing::PhoneDevice;
using device_testing::TakeMessages;

// Loads the built HTCAPI.dll and HTCSensorSDK.dll from a test device and calls their exports by
// name. The wheel tests share a fixture that opens the wheel for one window, turns or presses it
// through platform::device, then empties the window's queue to see what arrived. Modes decide
// which messages come through, so tests set them before they move the wheel. The sensor test
// stands apart with its own device and follows one handle from open to close.
constexpr UINT WM_NAVWHEEL_ROTATE = WM_USER + 200;
constexpr UINT WM_NAVWHEEL_EVENT = WM_USER + 209;

template <class Entry>
Entry Find(HMODULE module, const char16_t* name) {
  // EXPECT does not end the test, so a missing export comes back as null; the sensor test asserts
  // on its three entries before calling them.
  auto entry = reinterpret_cast<Entry>(GetProcAddressW(module, name));
  EXPECT_NE(entry, nullptr) << "missing entry point";
  return entry;
}

class NavigationWheel : public ::testing::Test {
 protected:
  using Open = DWORD (*)(HWND, DWORD);
  using SetMode = DWORD (*)(HWND, DWORD);
  using Close = DWORD (*)(HWND);

  void SetUp() override {
    // The library has to be in the device before LoadLibraryW looks for it by its bare name.
    device_.InstallBuilt("HTCAPI.dll");
    library_ = LoadLibraryW(u"HTCAPI.dll");
    ASSERT_NE(library_, nullptr);
    open_ = Find<Open>(library_, u"HTCNavOpen");
    setMode_ = Find<SetMode>(library_, u"HTCNavSetMode");
    close_ = Find<Close>(library_, u"HTCNavClose");
    window_ = device_testing::MakeTestWindow();
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    DestroyWindow(window_);
    FreeLibrary(library_);
  }

  // Mode 4 lets rotations through and mode 5 lets presses through. The open comes first because a
  // mode is refused for a window that has not opened the wheel.
  void OpenInBothModes() {
    EXPECT_EQ(open_(window_, 1), 1u);
    EXPECT_EQ(setMode_(window_, 4), 1u);
    EXPECT_EQ(setMode_(window_, 5), 1u);
  }
  // The range also covers the numbers between the two messages, so a stray one there is taken too
  // and fails the checks.
  std::vector<MSG> WheelMessages() { return TakeMessages(window_, WM_NAVWHEEL_ROTATE, WM_NAVWHEEL_EVENT); }

  PhoneDevice device_;
  HMODULE library_ = nullptr;
  Open open_ = nullptr;
  SetMode setMode_ = nullptr;
  Close close_ = nullptr;
  HWND window_ = nullptr;
};

struct Turn {
  const char* label;
  LONG steps;
  std::vector<WPARAM> codes;  // wParam of each rotation message, in order
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label rather than the
// bytes of the struct.
void PrintTo(const Turn& value, std::ostream* out) { *out << value.label; }

class WheelTurns : public NavigationWheel, public ::testing::WithParamInterface<Turn> {};

TEST_P(WheelTurns, ArriveAsRotationsWithTheirDirectionAndSteps) {
  OpenInBothModes();
  platform::device::TurnWheel(GetParam().steps);
  std::vector<WPARAM> codes;
  for (const MSG& message : WheelMessages()) {
    EXPECT_EQ(message.message, WM_NAVWHEEL_ROTATE);
    codes.push_back(message.wParam);
  }
  // Comparing whole lists checks the count and order as well as the codes; a turn of 0 steps must
  // give an empty list.
  EXPECT_EQ(codes, GetParam().codes);
}

// The low byte of a code holds the steps and the byte above it the direction, 8 for clockwise and
// 9 for anticlockwise. One message carries at most 255 steps, so -300 arrives as 0x9FF (255) and
// 0x92D (45).
INSTANTIATE_TEST_SUITE_P(
    Turns, WheelTurns,
    ::testing::Values(Turn{"OneClockwise", 1, {0x801}}, Turn{"OneAnticlockwise", -1, {0x901}},
                      Turn{"ThreeClockwise", 3, {0x803}}, Turn{"ManyAnticlockwise", -300, {0x9FF, 0x92D}},
                      Turn{"None", 0, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(NavigationWheel, APressArrivesAsAnEvent) {
  OpenInBothModes();
  platform::device::PressWheel();
  auto messages = WheelMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, WM_NAVWHEEL_EVENT);
  EXPECT_EQ(messages[0].hwnd, window_);
}

TEST_F(NavigationWheel, DeliversOnlyWhatItsModesTurnedOn) {
  EXPECT_EQ(open_(window_, 1), 1u);
  platform::device::TurnWheel(1);
  platform::device::PressWheel();
  EXPECT_TRUE(WheelMessages().empty());
  EXPECT_EQ(setMode_(window_, 4), 1u);
  platform::device::TurnWheel(1);
  platform::device::PressWheel();
  auto messages = WheelMessages();
  // One message, not two: the press still lacks mode 5, and the turn made before mode 4 was set is
  // not delivered late.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].message, WM_NAVWHEEL_ROTATE);
}

TEST_F(NavigationWheel, RefusesWhatItDoesNotKnow) {
  EXPECT_EQ(open_(window_, 2), 0u);
  EXPECT_EQ(open_(nullptr, 1), 0u);
  EXPECT_EQ(setMode_(window_, 4), 0u) << "the wheel is not open for this window";
  OpenInBothModes();
  EXPECT_EQ(setMode_(window_, 6), 0u);
  EXPECT_EQ(close_(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x1000))), 0u);
}

TEST_F(NavigationWheel, GoesQuietOnceClosedOrUnloaded) {
  OpenInBothModes();
  EXPECT_EQ(close_(window_), 1u);
  EXPECT_EQ(close_(window_), 0u);
  platform::device::TurnWheel(1);
  EXPECT_TRUE(WheelMessages().empty());
  // Opening again with both modes on ensures that the silence checked below comes from the
  // unloading, not from the earlier close.
  OpenInBothModes();
  EXPECT_TRUE(FreeLibrary(library_));
  // Cleared so that TearDown does not release the same load twice.
  library_ = nullptr;
  platform::device::TurnWheel(1);
  platform::device::PressWheel();
  EXPECT_TRUE(WheelMessages().empty());
}

TEST(GSensorLibrary, OpensReadsAndClosesTheGSensorOnly) {
  PhoneDevice device;
  device.InstallBuilt("HTCSensorSDK.dll");
  HMODULE library = LoadLibraryW(u"HTCSensorSDK.dll");
  ASSERT_NE(library, nullptr);
  auto open = Find<DWORD (*)(DWORD)>(library, u"HTCSensorOpen");
  auto close = Find<DWORD (*)(DWORD)>(library, u"HTCSensorClose");
  auto read = Find<DWORD (*)(DWORD, DWORD*)>(library, u"HTCSensorGetDataOutput");
  ASSERT_TRUE(open && close && read);

  EXPECT_EQ(open(2), 0u) << "the phone has no sensor of kind 2";
  const DWORD sensor = open(1);
  EXPECT_NE(sensor, 0u);
  // Each open gives a handle of its own, even for the same sensor.
  EXPECT_NE(open(1), sensor);
  // Without a service the tilt goes unreported, but the sensor still counts it.
  platform::device::TiltPhone(std::chrono::milliseconds(0));
  DWORD tilts = 0;
  EXPECT_EQ(read(sensor, &tilts), 1u);
  EXPECT_EQ(tilts, platform::device::TiltCount());
  EXPECT_EQ(tilts, 1u);
  EXPECT_EQ(read(sensor, nullptr), 0u);
  EXPECT_EQ(close(sensor), 1u);
  // A closed handle is dead: closing it again and reading from it both return 0.
  EXPECT_EQ(close(sensor), 0u);
  EXPECT_EQ(read(sensor, &tilts), 0u);
}

}  // namespace
