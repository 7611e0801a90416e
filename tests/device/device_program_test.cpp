// The device links in a real program on real devices, each lacking one of the phone's files:
// the boxes the user sees, what the window gets from a tilt, the reg tool and the wheel, and
// the steps of the shutdown, all under the headless host.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <map>
#include <sstream>

#include "child_process.h"
#include "phone_device.h"

namespace {

using device_testing::PhoneDevice;

struct ProgramCase {
  const char* label;
  std::map<std::string, std::string> changes;  // phone file -> test library put there ("" removes it)
  std::vector<std::string> boxes;              // as the headless host writes them
  bool windowRuns;
  bool notifies;
  std::vector<std::string> log;  // what the program writes on standard output
};

void PrintTo(const ProgramCase& value, std::ostream* out) { *out << value.label; }

std::vector<std::string> Lines(const std::string& text, const std::string& prefix = "") {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);)
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

std::string Script(const ProgramCase& scenario) {
  std::string script;
  for (std::size_t i = 0; i < scenario.boxes.size(); ++i) script += "dismiss\n";
  if (!scenario.windowRuns) return script;
  // Without notifications there is nothing to wait for; a short pause lets a wrong one show.
  const std::string awaitNotification = scenario.notifies ? "key n\n" : "sleep 100\n";
  script += "tilt\n" + awaitNotification + "key r\n" + awaitNotification;
  script += "wheel +1\nwheel -1\nwheelpress\ndown 200 300\nup 200 300\n";
  return script;
}

class DeviceProgram : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(DeviceProgram, FollowsWhatThePhoneHas) {
  const ProgramCase& scenario = GetParam();
  PhoneDevice device;
  device.InstallEveryPhoneFile();
  for (const auto& [phoneName, testLibrary] : scenario.changes) {
    std::filesystem::remove(device.SystemFolder() / phoneName);
    if (!testLibrary.empty()) device.Install(device_testing::TestPhoneFiles() / testLibrary, phoneName);
  }
  // A device that was provisioned keeps what a test took out of it.
  std::ofstream(device.Root() / ".provisioned") << "made by the test\n";
  const auto scriptFile = device.Root() / "run.script";
  std::ofstream(scriptFile) << Script(scenario);

  setenv("TRELLIN_DEVICE", device.Root().c_str(), 1);
  auto run = testing_support::RunToEnd({device_testing::TestProgram("device_link_program").string(), "--headless",
                                       "--script", scriptFile.string()}, device_testing::Commanded());
  unsetenv("TRELLIN_DEVICE");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(Lines(run.output), scenario.log) << run.errors;
  EXPECT_EQ(Lines(run.errors, "message box:"), scenario.boxes);
}

std::string Box(const std::string& owner, const std::string& text) {
  return "message box: owner " + owner + ", title \"Error\", text \"" + text + "\"";
}
const std::string NO_OWNER = "none";
const std::string WINDOW = "\"Device link test\"";

const std::vector<std::string> STARTED = {"sensor opened", "notification started"};
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> joined;
  for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}
const std::vector<std::string> NOTIFIED = {"notify 1", "notify 1"};
const std::vector<std::string> WHEEL = {"rotate 801", "rotate 901", "press"};
const std::vector<std::string> ENDED_WITH_WHEEL = {"stop true", "sensor closed", "stop true"};
const std::vector<std::string> ENDED_WITHOUT_WHEEL = {"stop true", "sensor closed"};

INSTANTIATE_TEST_SUITE_P(
    Phones, DeviceProgram,
    ::testing::Values(
        ProgramCase{"EverythingPresent", {}, {}, true, true,
                    Join({STARTED, {"wheel opened true"}, NOTIFIED, WHEEL, ENDED_WITH_WHEEL})},
        ProgramCase{"NoSensorLibrary", {{"HTCSensorSDK.dll", ""}}, {Box(NO_OWNER, "Unable to load Sensor DLL")},
                    false, false, {}},
        ProgramCase{"SensorLibraryWithoutDataEntry", {{"HTCSensorSDK.dll", "HTCSensorSDK-without-data.dll"}},
                    {Box(NO_OWNER, "Unable to find entry point")}, false, false, {}},
        ProgramCase{"NoSensorService", {{"HTCSensorService.exe", ""}},
                    {Box(WINDOW, "Unable to create Sensor Event")}, false, false, {"sensor opened"}},
        ProgramCase{"NoShellLibrary", {{"aygshell.dll", ""}}, {}, true, false,
                    Join({STARTED, {"wheel opened true"}, WHEEL, ENDED_WITH_WHEEL})},
        ProgramCase{"NoDeviceApiLibrary", {{"HTCAPI.dll", ""}}, {Box(WINDOW, "Unable to load HTC API DLL")}, true,
                    true, Join({STARTED, {"wheel opened false"}, NOTIFIED, ENDED_WITHOUT_WHEEL})},
        ProgramCase{"DeviceApiLibraryWithoutClose", {{"HTCAPI.dll", "HTCAPI-without-close.dll"}},
                    {Box(WINDOW, "Unable to find entry point")}, true, true,
                    Join({STARTED, {"wheel opened false"}, NOTIFIED, ENDED_WITHOUT_WHEEL})}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
