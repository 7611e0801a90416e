// The phone's G-sensor service: it makes the event programs set to wake it, reports each tilt of
// the phone in the registry, and ends once the last program of its device has gone.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "kernel/device.h"
#include "kernel/device_services.h"
#include "kernel/motion_sensor.h"
#include "platform/kernel.h"
#include "sensor_report.h"

namespace {

const char* const SERVICE_NAME = "HTCSensorService.exe";
const WCHAR* const SERVICE_START_EVENT = u"HTC_GSENSOR_SERVICESTART";

const char* DeviceArgument(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--device") == 0) return argv[i + 1];
  return nullptr;
}

void AnswerWakes(HANDLE startEvent, SensorReport& report) {
  for (;;) {
    if (WaitForSingleObject(startEvent, INFINITE) != WAIT_OBJECT_0) return;
    ResetEvent(startEvent);
    report.Woken();
  }
}

// Tilts from `seen` on are this service's to report; those before it started are not.
void ReportTilts(SensorReport& report, std::uint32_t seen) {
  platform::device::ReportTilts(seen);
  for (;;) {
    const std::uint32_t tilts = platform::device::WaitForTilt(seen, std::nullopt);
    report.Tilted(tilts - seen);
    platform::device::ReportTilts(tilts);
    seen = tilts;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* device = DeviceArgument(argc, argv);
  if (device == nullptr) {
    std::fprintf(stderr, "usage: %s --device DIR [%s N]\n", argv[0], platform::device::READY_DESCRIPTOR_SWITCH);
    return 2;
  }
  platform::device::SetRoot(device);
  auto instance = platform::device::ClaimService(SERVICE_NAME);
  if (!instance) return 0;

  HANDLE startEvent = CreateEventW(nullptr, TRUE, FALSE, SERVICE_START_EVENT);
  if (startEvent == nullptr) {
    std::fprintf(stderr, "%s: cannot create the event %s\n", SERVICE_NAME, "HTC_GSENSOR_SERVICESTART");
    return 1;
  }
  SensorReport report;
  std::thread(AnswerWakes, startEvent, std::ref(report)).detach();
  std::thread(ReportTilts, std::ref(report), platform::device::TiltCount()).detach();
  platform::device::SayServiceReady(argc, argv);

  auto programsGone = platform::device::WaitUntilProgramsEnd();
  // The instance lock goes first: a program that comes while this process still exists must
  // find no service and start a new one.
  instance.reset();
  std::fflush(stderr);
  _exit(0);
}
