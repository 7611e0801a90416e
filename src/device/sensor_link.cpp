// The link to HTC's G-sensor library and sensor service, and the sensor's change notification.
#include "device/sensor_link.h"

#include "device/shell_notify.h"

SensorOpenEntry sensorOpenEntry = nullptr;
SensorCloseEntry sensorCloseEntry = nullptr;
SensorDataEntry sensorDataEntry = nullptr;
DWORD sensorHandle = 0;
HREGNOTIFY sensorNotifyHandle = 0;

namespace {

const WCHAR* const SENSOR_LIBRARY = u"HTCSensorSDK.dll";
const WCHAR* const SERVICE_START_EVENT = u"HTC_GSENSOR_SERVICESTART";
const WCHAR* const SENSOR_KEY = u"Software\\HTC\\HTCSensor\\GSensor";
const WCHAR* const SENSOR_VALUE = u"EventChanged";
const WCHAR* const ERROR_TITLE = u"Error";
constexpr DWORD SENSOR_KIND_GSENSOR = 1;
constexpr DWORD SENSOR_NOTIFY_DATA = 1;

// Sets the service's event, which the service made before any program started. An event that
// this call had to make itself means there is no service; its handle is closed again so that
// the name is not kept alive by the program.
bool WakeSensorService(HWND owner) {
  HANDLE serviceEvent = CreateEventW(nullptr, TRUE, FALSE, SERVICE_START_EVENT);
  if (serviceEvent == nullptr || GetLastError() != ERROR_ALREADY_EXISTS) {
    if (serviceEvent != nullptr) CloseHandle(serviceEvent);
    MessageBoxW(owner, u"Unable to create Sensor Event", ERROR_TITLE, MB_TOPMOST);
    return false;
  }
  EventModify(serviceEvent, EVENT_SET);
  CloseHandle(serviceEvent);
  return true;
}

}  // namespace

bool OpenSensor() {
  HMODULE sensorLibrary = LoadLibraryW(SENSOR_LIBRARY);
  if (sensorLibrary == nullptr) {
    MessageBoxW(nullptr, u"Unable to load Sensor DLL", ERROR_TITLE, MB_TOPMOST);
    return false;
  }
  sensorOpenEntry = reinterpret_cast<SensorOpenEntry>(GetProcAddressW(sensorLibrary, u"HTCSensorOpen"));
  sensorCloseEntry = reinterpret_cast<SensorCloseEntry>(GetProcAddressW(sensorLibrary, u"HTCSensorClose"));
  sensorDataEntry = reinterpret_cast<SensorDataEntry>(GetProcAddressW(sensorLibrary, u"HTCSensorGetDataOutput"));
  if (sensorOpenEntry == nullptr || sensorCloseEntry == nullptr || sensorDataEntry == nullptr) {
    MessageBoxW(nullptr, u"Unable to find entry point", ERROR_TITLE, MB_TOPMOST);
    return false;
  }
  sensorHandle = sensorOpenEntry(SENSOR_KIND_GSENSOR);
  return true;
}

bool CloseSensor() {
  sensorCloseEntry(sensorHandle);
  return true;
}

bool StartSensorNotify(HWND window) {
  if (!WakeSensorService(window)) return false;
  sensorNotifyHandle = 0;
  ShellNotifyWindow(HKEY_LOCAL_MACHINE, SENSOR_KEY, SENSOR_VALUE, window, WM_SENSOR_NOTIFY,
                    SENSOR_NOTIFY_DATA, nullptr, &sensorNotifyHandle);
  return true;
}

bool StopSensorNotify() {
  if (!WakeSensorService(nullptr)) return false;
  if (sensorNotifyHandle != 0) {
    ShellCloseNotification(sensorNotifyHandle);
    sensorNotifyHandle = 0;
  }
  return true;
}
