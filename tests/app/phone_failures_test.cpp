// The real game on phones that lack one of their files: the boxes the user sees, whether the
// game starts at all, whether a tilt (through the shell's notification) and a turn of the wheel
// still repaint it, and the exit code, 0 on every path.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "expected_screen.h"
#include "game_device.h"
#include "game_script.h"
#include "shell_view.h"
#include "snap_comparison.h"

namespace app_tests {
namespace {

using namespace game_script;
using testing_support::ExpectedScreen;

struct PhoneCase {
  const char* label;
  std::map<std::string, std::string> changes;  // phone file -> test library put there ("" removes it)
  std::vector<std::string> boxes;              // as the headless host writes them, in order
  bool windowBehindBox;                        // the game's new window, not yet shown full screen
  bool plays;
  bool tiltRepaints;
  bool wheelRepaints;
};

void PrintTo(const PhoneCase& phone, std::ostream* out) { *out << phone.label; }

std::string Box(const std::string& owner, const std::string& text) {
  return "message box: owner " + owner + ", title \"Error\", text \"" + text + "\"";
}
const std::string NO_OWNER = "none";
const std::string GAME_WINDOW = "\"Trellin\"";

// A move shows only with the next repaint, and virtual time stands still, so no frame timer
// repaints: the preview is seen to follow the finger only when a tilt or a wheel turn repaints.
std::string Script(const PhoneCase& phone) {
  std::string script;
  for (std::size_t box = 0; box < phone.boxes.size(); ++box)
    script += Snap("box" + std::to_string(box + 1)) + "dismiss\n";
  script += Tap(LOWER_BUTTON) + Down(CellCentre(0)) + Move(CellCentre(1));
  // The notification comes from the shell's watch of the registry, in its own time.
  script += "tilt\nsleep 500\n" + Snap("tilt");
  script += Move(CellCentre(2)) + "wheel +1\n" + Snap("wheel");
  return script + Up(CellCentre(2)) + Snap("played") + QUIT;
}

ExpectedScreen& Playing(ExpectedScreen& screen, const std::string& cells, int player) {
  return screen.Title(u"Trellin").Board(cells, 0, player, 0).TabBar(0);
}

class PhoneFailures : public ::testing::TestWithParam<PhoneCase> {};

TEST_P(PhoneFailures, TheGameFollowsWhatThePhoneHas) {
  const PhoneCase& phone = GetParam();
  GameDevice device;
  for (const auto& [phoneName, testLibrary] : phone.changes) {
    device.RemovePhoneFile(phoneName);
    if (!testLibrary.empty()) device.InstallTestLibrary(testLibrary, phoneName);
  }
  const Ended run = device.RunGame(Script(phone));
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(LinesStartingWith(run.errors, "message box:"), phone.boxes);

  if (!phone.boxes.empty()) {
    // Above and below the first box: the new window in the work area, or nothing but the shell.
    ExpectedScreen home;
    home.Title(u"Trellin").UpperButton(u"Load game").LowerButton(u"New game").TabBar(0);
    const platform::gdi::PixelBuffer aroundBox =
        BehindTheShell(phone.windowBehindBox ? home.Pixels() : platform::gdi::PixelBuffer(480, 640));
    EXPECT_TRUE(SnapShowsWithin(device, "box1", aroundBox, {0, 0, 480, 160}));
    EXPECT_TRUE(SnapShowsWithin(device, "box1", aroundBox, {0, 480, 480, 640}));
  }
  if (!phone.plays) {
    EXPECT_FALSE(device.HasSnap("tilt"));
    return;
  }
  const std::string afterTilt = phone.tiltRepaints ? ".o......." : "o........";
  ExpectedScreen tilted;
  EXPECT_TRUE(SnapShows(device, "tilt", Playing(tilted, afterTilt, 1).Pixels()));
  ExpectedScreen turned;
  EXPECT_TRUE(SnapShows(device, "wheel", Playing(turned, phone.wheelRepaints ? "..o......" : afterTilt, 1).Pixels()));
  ExpectedScreen played;
  EXPECT_TRUE(SnapShows(device, "played", Playing(played, "..O......", 2).Pixels()));
}

INSTANTIATE_TEST_SUITE_P(
    Phones, PhoneFailures,
    ::testing::Values(
        PhoneCase{"EverythingPresent", {}, {}, true, true, true, true},
        PhoneCase{"NoSensorLibrary", {{"HTCSensorSDK.dll", ""}}, {Box(NO_OWNER, "Unable to load Sensor DLL")},
                  false, false, false, false},
        PhoneCase{"SensorLibraryWithoutAnEntryPoint", {{"HTCSensorSDK.dll", "HTCSensorSDK-without-open.dll"}},
                  {Box(NO_OWNER, "Unable to find entry point")}, false, false, false, false},
        PhoneCase{"NoSensorService", {{"HTCSensorService.exe", ""}},
                  {Box(GAME_WINDOW, "Unable to create Sensor Event")}, true, false, false, false},
        PhoneCase{"NoShellLibrary", {{"aygshell.dll", ""}}, {}, true, true, false, true},
        PhoneCase{"NoDeviceApiLibrary", {{"HTCAPI.dll", ""}}, {Box(GAME_WINDOW, "Unable to load HTC API DLL")}, true,
                  true, true, false},
        PhoneCase{"DeviceApiLibraryWithoutClose", {{"HTCAPI.dll", "HTCAPI-without-close.dll"}},
                  {Box(GAME_WINDOW, "Unable to find entry point")}, true, true, true, false}),
    [](const auto& info) { return std::string(info.param.label); });

// On a screen short enough for the box to reach up over the taskbar, the game's first frame
// (drawn under the box, in parts) leaves the box whole over the taskbar.
TEST(ShortScreen, TheBoxStaysOverTheTaskbarWhileTheGameDrawsUnderIt) {
  GameDevice device;
  device.RemovePhoneFile("HTCAPI.dll");
  const Ended run = device.RunGame(Snap("opened") + "wait 25\n" + Snap("later") + "dismiss\n" + QUIT,
                                   {"--screen", "480x240"});
  EXPECT_EQ(LinesStartingWith(run.errors, "message box:"), (std::vector<std::string>{Box(GAME_WINDOW, "Unable to load HTC API DLL")}));
  ASSERT_TRUE(device.HasSnap("later"));
  EXPECT_TRUE(SnapShows(device, "later", device.Snap("opened")));
}

}  // namespace
}  // namespace app_tests
