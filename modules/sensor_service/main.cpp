// The phone's G-sensor service: it makes the event programs set to wake it, reports each tilt of
// the phone in the registry, and runs until its device has no program left.
#include <cstdio>
#include <optional>

#include "module_export.h"
#include "module_services.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "sensor_report.h"

namespace {

const WCHAR* const SERVICE_START_EVENT = u"HTC_GSENSOR_SERVICESTART";

const TrellinModuleServices* platformServices = nullptr;

// A write of the report in progress, which the service's end waits for.
class WorkInProgress {
 public:
  WorkInProgress() { platformServices->beginWork(); }
  ~WorkInProgress() { platformServices->endWork(); }
  WorkInProgress(const WorkInProgress&) = delete;
  WorkInProgress& operator=(const WorkInProgress&) = delete;
};

void AnswerWakes(HANDLE startEvent, SensorReport& report) {
  for (;;) {
    if (WaitForSingleObject(startEvent, INFINITE) != WAIT_OBJECT_0) return;
    ResetEvent(startEvent);
    WorkInProgress work;
    report.Woken();
  }
}

struct TiltReporting {
  SensorReport* report;
  DWORD seen;
};

// Tilts from `seen` on are this service's to report; those before it started are not.
void ReportTilts(void* context) {
  auto [report, seen] = *static_cast<TiltReporting*>(context);
  platformServices->reportTilts(seen);
  for (;;) {
    const DWORD tilts = platformServices->waitForTilt(seen);
    WorkInProgress work;
    report->Tilted(tilts - seen);
    platformServices->reportTilts(tilts);
    seen = tilts;
  }
}

}  // namespace

MODULE_EXPORT void TrellinModuleAttach(const TrellinModuleServices* services) { platformServices = services; }

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  HANDLE startEvent = CreateEventW(nullptr, TRUE, FALSE, SERVICE_START_EVENT);
  if (startEvent == nullptr) {
    std::fprintf(stderr, "HTCSensorService.exe: cannot create the event HTC_GSENSOR_SERVICESTART\n");
    return 1;
  }
  static std::optional<SensorReport> report;
  {
    WorkInProgress work;
    report.emplace();
  }
  static TiltReporting reporting{&*report, platformServices->tiltCount()};
  platformServices->startThread(ReportTilts, &reporting);
  platformServices->serviceReady();
  AnswerWakes(startEvent, *report);
  return 0;
}
