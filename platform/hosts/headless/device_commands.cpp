// The script commands that work the phone itself: its navigation wheel and its motion sensor.
#include "hosts/headless/device_commands.h"

#include <charconv>
#include <chrono>
#include <stdexcept>

#include "device/device_services.h"
#include "device/motion_sensor.h"
#include "device/navigation_wheel.h"
#include "os/output_lines.h"

namespace platform::hosts::headless {
namespace {

// Builds the commands that act on the device rather than on the scripted screen: their actions
// ignore the ScriptRun they are given and call the device layer directly. Arguments are checked
// when the script is parsed, and the device is touched only when the action runs. A tilt first
// looks for a running sensor service, because only then is there a report to wait for.
constexpr long kMostSteps = 1000;
// Only a service that has hung takes this long to report a tilt.
constexpr std::chrono::milliseconds SERVICE_PATIENCE(30000);

// One running service is enough. A runtime_error while looking counts as no service running, so a
// tilt then goes ahead without waiting instead of ending the script.
bool SensorServiceRuns() {
  try {
    for (const auto& name : device::ServiceFileNames())
      if (device::ServiceRuns(name)) return true;
  } catch (const std::runtime_error&) {
  }
  return false;
}

}  // namespace

void TiltAndAwaitReport() {
  if (!SensorServiceRuns()) {
    // The tilt is still requested, but with zero patience and its result ignored, as no service is
    // there to answer.
    device::TiltPhone(std::chrono::milliseconds(0));
    os::WriteErrorLine({"tilt: no sensor service runs on this phone to report it"});
  } else if (!device::TiltPhone(SERVICE_PATIENCE)) {
    os::WriteErrorLine({"tilt: the sensor service did not report it"});
  }
}

Command WheelTurn() {
  return {"wheel", "wheel +N or wheel -N", [](const std::vector<std::string>& words, Action& action) {
            // The sign is mandatory and is stepped over below, because from_chars does not accept
            // a leading plus.
            if (words.size() != 1 || words[0].size() < 2 || (words[0][0] != '+' && words[0][0] != '-')) return false;
            long steps = 0;
            const char* digits = words[0].data() + 1;
            const auto [end, error] = std::from_chars(digits, words[0].data() + words[0].size(), steps);
            // from_chars does accept a minus, so "+-5" reads as -5 here; the lower bound of 1
            // refuses it, along with "+0".
            if (error != std::errc() || end != words[0].data() + words[0].size() || steps < 1 || steps > kMostSteps)
              return false;
            // The sign is applied after the range check, so "-3" is checked as 3 and turns the
            // wheel by -3.
            if (words[0][0] == '-') steps = -steps;
            action = [steps](ScriptRun&) { device::TurnWheel(static_cast<LONG>(steps)); };
            return true;
          }};
}

Command WheelPress() {
  return {"wheelpress", "wheelpress", [](const std::vector<std::string>& words, Action& action) {
            if (!words.empty()) return false;
            action = [](ScriptRun&) { device::PressWheel(); };
            return true;
          }};
}

Command Tilt() {
  return {"tilt", "tilt", [](const std::vector<std::string>& words, Action& action) {
            if (!words.empty()) return false;
            action = [](ScriptRun&) { TiltAndAwaitReport(); };
            return true;
          }};
}

}  // namespace platform::hosts::headless
