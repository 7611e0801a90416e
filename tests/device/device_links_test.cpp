// The program's device links on phones that have, or lack, each of the phone's files: which
// boxes the user sees, which links open, and which messages reach the window.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "child_process.h"
#include "device/nav_wheel_link.h"
#include "device/sensor_link.h"
#include "device/shell_notify.h"
#include "device/motion_sensor.h"
#include "device/navigation_wheel.h"
#include "phone_device.h"
#include "registry_values.h"
#include "scripted_host.h"
#include "shared/app_state.h"
#include "test_window.h"

namespace {

using device_testing::AwaitMessages;
using device_testing::PhoneDevice;
using device_testing::TakeMessages;

// Upper limit for waiting on the service. AwaitWakesPast polls and returns as soon as the count
// moves, so there the full time is spent only when a wake fails to come.
constexpr std::chrono::milliseconds SERVICE_PATIENCE(30000);

// Boxes are compared whole and in order, so a right text with the wrong owner still fails a test.
struct Box {
  bool owned;  // by the test window
  std::string text;
  bool operator==(const Box&) const = default;
};

// googletest prints a Box through this when a comparison fails, for example unowned "Unable to
// load Sensor DLL".
std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << (box.owned ? "owned" : "unowned") << " \"" << box.text << "\"";
}

// The flags build on each other: notifyStarts may be true only when sensorOpens is, because the
// test makes its window under sensorOpens and uses it under notifyStarts. The boxes stand in the
// order they appear.
struct LinkCase {
  const char* label;
  std::map<std::string, std::string> changes;  // phone file -> test library put there ("" removes it)
  bool sensorOpens;
  bool notifyStarts;
  bool wheelOpens;
  bool notifies;  // a tilt and a change by the reg tool each bring WM_SENSOR_NOTIFY
  std::vector<Box> boxes;
};

// Gives googletest the label to print for a parameter in place of the struct's raw bytes.
void PrintTo(const LinkCase& value, std::ostream* out) { *out << value.label; }

// The links are globals that outlive a test within one process. Clearing them makes a pointer
// found set later the work of the current test, which the entry point tests rely on.
void ForgetLinks() {
  sensorOpenEntry = nullptr;
  sensorCloseEntry = nullptr;
  sensorDataEntry = nullptr;
  sensorHandle = 0;
  sensorNotifyHandle = 0;
  shellModule = nullptr;
  notifyWindowEntry = nullptr;
  closeNotificationEntry = nullptr;
  navOpenEntry = nullptr;
  navSetModeEntry = nullptr;
  navCloseEntry = nullptr;
  navOpened = false;
}

class DeviceLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetLinks();
    device_.InstallEveryPhoneFile();
  }

  // Works on the complete set that SetUp installed. The tests call it before starting services or
  // opening links, so both meet the changed folder.
  void Change(const std::map<std::string, std::string>& changes) {
    for (const auto& [phoneName, testLibrary] : changes) {
      std::filesystem::remove(device_.SystemFolder() / phoneName);
      if (!testLibrary.empty()) device_.Install(device_testing::TestPhoneFiles() / testLibrary, phoneName);
    }
  }

  // A program of the device keeps its service running while the test plays the program's part.
  void StartServices() {
    // The probe answers "joined" only after JoinDevice has returned, so reading that line holds
    // the test until the device is in use. The probe then waits for commands on its standard input
    // and so stays joined.
    program_ = std::make_unique<testing_support::ChildProcess>(std::vector<std::string>{
        device_testing::TestProgram("device_probe").string(), "--device", device_.Root().string(), "join"}, device_testing::Commanded());
    EXPECT_EQ(program_->ReadLine(), "joined");
    device_.MakeCurrent();
  }

  // A box counts as owned only if its owner carries the test window's title; one owned by some
  // other window would come out as unowned.
  std::vector<Box> Boxes() {
    std::vector<Box> boxes;
    for (const auto& note : host_->boxes()) {
      EXPECT_EQ(note.title, "Error");
      boxes.push_back({note.hasOwner && note.owner == "Device test", note.text});
    }
    return boxes;
  }

  // Taps OK on the next box. The box's loop looks at its answer when a message comes, and
  // before any window exists nothing else would come, so a message follows the tap.
  void DismissNextBox() {
    host_->Dismiss().Then([] { PostMessageW(nullptr, WM_NULL, 0, 0); });
  }

  // A value not yet in the registry counts as zero wakes.
  DWORD ServiceWakes() { return device_testing::ReadMachineDword(device_testing::SENSOR_KEY, u"ServiceWakes").value_or(0); }

  // The service's count of wakes once it has gone past `before` (a guard that only a service
  // that was never woken reaches ends the wait).
  DWORD AwaitWakesPast(DWORD before) {
    // On a timeout the count returned is still no higher than `before`, so the caller's comparison
    // fails instead of the test hanging. The count is read afresh at the end, so a surplus wake
    // that has already landed shows as well.
    const auto guard = std::chrono::steady_clock::now() + SERVICE_PATIENCE;
    while (ServiceWakes() <= before && std::chrono::steady_clock::now() < guard)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return ServiceWakes();
  }

  // Members are destroyed in reverse order: the host first, then the program, and last the device
  // whose folder the program was started on.
  PhoneDevice device_;
  std::unique_ptr<testing_support::ChildProcess> program_;
  testing_support::InstalledScriptedHost host_;
};

class LinkCases : public DeviceLinks, public ::testing::WithParamInterface<LinkCase> {};

// Goes through start-up and shutdown as far as the scenario's phone allows. With no sensor
// library, for instance, it passes from the failed OpenSensor straight to comparing the boxes.
TEST_P(LinkCases, FollowWhatThePhoneHas) {
  const LinkCase& scenario = GetParam();
  Change(scenario.changes);
  StartServices();
  // The answers are queued beforehand because a box holds up the call that shows it, leaving the
  // test no chance to answer in between.
  for (std::size_t i = 0; i < scenario.boxes.size(); ++i) DismissNextBox();

  ASSERT_EQ(OpenSensor(), scenario.sensorOpens);
  HWND window = nullptr;
  if (scenario.sensorOpens) {
    window = device_testing::MakeTestWindow();
    ASSERT_EQ(StartSensorNotify(window), scenario.notifyStarts);
  }
  if (scenario.notifyStarts) {
    navOpened = OpenNavWheel(window);
    EXPECT_EQ(navOpened, scenario.wheelOpens);

    // Without the shell library the start still succeeds but no notification arrives, so zero is
    // expected for both the tilt and the registry change.
    const std::size_t expected = scenario.notifies ? 1 : 0;
    ASSERT_TRUE(platform::device::TiltPhone(SERVICE_PATIENCE));
    EXPECT_EQ(AwaitMessages(window, WM_SENSOR_NOTIFY, WM_SENSOR_NOTIFY, expected).size(), expected) << "tilt";
    auto reg = testing_support::RunToEnd({device_testing::Tool("reg").string(), "--device", device_.Root().string(),
                                         "add", "HKLM\\Software\\HTC\\HTCSensor\\GSensor", "/v", "EventChanged",
                                         "/t", "REG_DWORD", "/d", "4242", "/f"}, device_testing::Commanded());
    ASSERT_EQ(reg.exitCode, 0) << reg.errors;
    auto changed = AwaitMessages(window, WM_SENSOR_NOTIFY, WM_SENSOR_NOTIFY, expected);
    EXPECT_EQ(changed.size(), expected) << "reg add";
    // The tool writes 4242 but the message must carry 1, so lParam is not the registry value
    // itself.
    for (const MSG& message : changed) EXPECT_EQ(message.lParam, 1);

    platform::device::TurnWheel(1);
    auto turns = TakeMessages(window, WM_NAVWHEEL_ROTATE, WM_NAVWHEEL_ROTATE);
    ASSERT_EQ(turns.size(), scenario.wheelOpens ? 1u : 0u);
    if (scenario.wheelOpens) {
      // The mask keeps the third hex digit: 0x801 gives 0x800 and passes, while 0x901 would give
      // 0x900 and fail.
      EXPECT_EQ(turns[0].wParam & 0xF00, 0x800u);
    }

    EXPECT_TRUE(StopSensorNotify());
    EXPECT_EQ(sensorNotifyHandle, nullptr);
  }
  if (scenario.sensorOpens) {
    EXPECT_TRUE(CloseSensor());
  }
  // Compared after all the steps, so an unexpected box from any of them, shutdown included, fails
  // the case.
  EXPECT_EQ(Boxes(), scenario.boxes);
  if (window) DestroyWindow(window);
}

const std::map<std::string, std::string> NOTHING_CHANGED;

// Boxes from OpenSensor have no owner because no window exists yet; those from later steps belong
// to the window. The labels become test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Phones, LinkCases,
    ::testing::Values(
        LinkCase{"EverythingPresent", NOTHING_CHANGED, true, true, true, true, {}},
        LinkCase{"NoSensorLibrary", {{"HTCSensorSDK.dll", ""}}, false, false, false, false,
                 {{false, "Unable to load Sensor DLL"}}},
        LinkCase{"SensorLibraryWithoutDataEntry", {{"HTCSensorSDK.dll", "HTCSensorSDK-without-data.dll"}}, false,
                 false, false, false, {{false, "Unable to find entry point"}}},
        LinkCase{"NoSensorService", {{"HTCSensorService.exe", ""}}, true, false, false, false,
                 {{true, "Unable to create Sensor Event"}}},
        LinkCase{"NoShellLibrary", {{"aygshell.dll", ""}}, true, true, true, false, {}},
        LinkCase{"NoDeviceApiLibrary", {{"HTCAPI.dll", ""}}, true, true, false, true,
                 {{true, "Unable to load HTC API DLL"}}},
        LinkCase{"DeviceApiLibraryWithoutClose", {{"HTCAPI.dll", "HTCAPI-without-close.dll"}}, true, true, false,
                 true, {{true, "Unable to find entry point"}}}),
    [](const auto& info) { return std::string(info.param.label); });

// Only the data entry is missing here. The close pointer being set along with the open one shows
// that the failure did not cut the lookups short.
TEST_F(DeviceLinks, AllSensorEntryPointsAreLookedUpBeforeAnyIsTested) {
  Change({{"HTCSensorSDK.dll", "HTCSensorSDK-without-data.dll"}});
  DismissNextBox();
  EXPECT_FALSE(OpenSensor());
  EXPECT_NE(sensorOpenEntry, nullptr);
  EXPECT_NE(sensorCloseEntry, nullptr);
  EXPECT_EQ(sensorDataEntry, nullptr);
  EXPECT_EQ(sensorHandle, 0u) << "the sensor was opened anyway";
}

TEST_F(DeviceLinks, AWheelLibraryWithoutCloseIsNotCalledAtAll) {
  Change({{"HTCAPI.dll", "HTCAPI-without-close.dll"}});
  HWND window = device_testing::MakeTestWindow();
  DismissNextBox();
  EXPECT_FALSE(OpenNavWheel(window));
  EXPECT_NE(navOpenEntry, nullptr);
  EXPECT_NE(navSetModeEntry, nullptr);
  EXPECT_EQ(navCloseEntry, nullptr);
  // Set pointers prove only that the entries were looked up, so the test library's own counter is
  // asked whether any was called.
  HMODULE library = LoadLibraryW(u"HTCAPI.dll");
  auto callsMade = reinterpret_cast<DWORD (*)()>(GetProcAddressW(library, u"TestCallsMade"));
  ASSERT_NE(callsMade, nullptr);
  EXPECT_EQ(callsMade(), 0u);
  DestroyWindow(window);
}

// With a count of 0 at the beginning, the start brings it to 1 and the two stops to 2 and 3. Each
// wake is awaited before the next call, so every step is checked by itself.
TEST_F(DeviceLinks, StopRunTwiceWakesTheServiceEachTimeAndCancelsOnce) {
  StartServices();
  HWND window = device_testing::MakeTestWindow();
  const DWORD before = ServiceWakes();
  ASSERT_TRUE(StartSensorNotify(window));
  EXPECT_EQ(AwaitWakesPast(before), before + 1);
  ASSERT_NE(sensorNotifyHandle, nullptr);
  // StopSensorNotify clears the global, so a copy is kept to try closing the same notification
  // again; that second close must report an error.
  const HREGNOTIFY registered = sensorNotifyHandle;
  EXPECT_TRUE(StopSensorNotify());
  EXPECT_EQ(AwaitWakesPast(before + 1), before + 2);
  EXPECT_EQ(sensorNotifyHandle, nullptr);
  EXPECT_NE(ShellCloseNotification(registered), 0) << "the notification was not cancelled";
  EXPECT_TRUE(StopSensorNotify());
  EXPECT_EQ(AwaitWakesPast(before + 2), before + 3);
  EXPECT_EQ(sensorNotifyHandle, nullptr);
  EXPECT_TRUE(Boxes().empty());
  DestroyWindow(window);
}

// Waking the service does not depend on a registered notification: the handle stays null
// throughout, yet start and stop each add one wake.
TEST_F(DeviceLinks, WithoutTheShellStopStillWakesTheService) {
  Change({{"aygshell.dll", ""}});
  StartServices();
  HWND window = device_testing::MakeTestWindow();
  const DWORD before = ServiceWakes();
  ASSERT_TRUE(StartSensorNotify(window));
  EXPECT_EQ(sensorNotifyHandle, nullptr);
  EXPECT_EQ(shellModule, nullptr);
  EXPECT_EQ(AwaitWakesPast(before), before + 1);
  EXPECT_TRUE(StopSensorNotify());
  EXPECT_EQ(AwaitWakesPast(before + 1), before + 2) << "the stop did not wake the service";
  DestroyWindow(window);
}

// A start that finds no service must not leave the event it made behind, or the next start or
// stop would take that event for the service's and report success.
TEST_F(DeviceLinks, WithoutTheServiceEveryStartAndStopFails) {
  Change({{"HTCSensorService.exe", ""}});
  HWND window = device_testing::MakeTestWindow();
  // One answer for each of the four failing calls below.
  for (int i = 0; i < 4; ++i) DismissNextBox();
  EXPECT_FALSE(StartSensorNotify(window));
  EXPECT_FALSE(StartSensorNotify(window));
  EXPECT_FALSE(StopSensorNotify());
  EXPECT_FALSE(StopSensorNotify());
  // The start is given the window and its boxes are owned by it; the stop takes no window, so its
  // boxes have no owner.
  EXPECT_EQ(Boxes(), (std::vector<Box>{{true, "Unable to create Sensor Event"},
                                       {true, "Unable to create Sensor Event"},
                                       {false, "Unable to create Sensor Event"},
                                       {false, "Unable to create Sensor Event"}}));
  DestroyWindow(window);
}

}  // namespace
