// "HTCSensorSDK.dll": opens and closes the phone's G-sensor and reads how it has been tilted.
#include <mutex>
#include <set>

#include "module_services.h"
#include "module_export.h"

namespace {

// The only kind of sensor this phone has.
constexpr DWORD SENSOR_KIND_GSENSOR = 1;

std::mutex sensorMutex;
const TrellinModuleServices* platformServices = nullptr;
std::set<DWORD> openSensors;
DWORD lastSensor = 0;

bool IsOpen(DWORD sensor) {
  std::lock_guard lock(sensorMutex);
  return openSensors.count(sensor) != 0;
}

}  // namespace

MODULE_EXPORT void TrellinModuleAttach(const TrellinModuleServices* services) {
  std::lock_guard lock(sensorMutex);
  platformServices = services;
}

// Opens a sensor of the given kind; returns its handle, or 0 for a kind the phone lacks.
MODULE_EXPORT DWORD HTCSensorOpen(DWORD sensorKind) {
  if (sensorKind != SENSOR_KIND_GSENSOR) return 0;
  std::lock_guard lock(sensorMutex);
  do ++lastSensor;
  while (lastSensor == 0 || openSensors.count(lastSensor) != 0);
  openSensors.insert(lastSensor);
  return lastSensor;
}

// Closes a sensor handle; returns 1, or 0 for a handle that was not open.
MODULE_EXPORT DWORD HTCSensorClose(DWORD sensor) {
  std::lock_guard lock(sensorMutex);
  return openSensors.erase(sensor) != 0 ? 1 : 0;
}

// Writes how often the phone has been tilted; returns 1, or 0 for a handle that is not open.
MODULE_EXPORT DWORD HTCSensorGetDataOutput(DWORD sensor, DWORD* tilts) {
  if (tilts == nullptr || !IsOpen(sensor)) return 0;
  std::lock_guard lock(sensorMutex);
  if (platformServices == nullptr) return 0;
  *tilts = platformServices->tiltCount();
  return 1;
}
