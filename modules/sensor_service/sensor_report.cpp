// What the sensor service tells programs, kept current in the registry.
#include "sensor_report.h"

#include <cstdio>

#include "platform/errors.h"
#include "platform/registry.h"

namespace {

// Keeps two counters in memory and mirrors both into one registry key, so that a later run carries
// on from the stored numbers. Construction loads them, each later call changes one under the
// mutex, and all three paths end in Write, which stores the pair again.
const WCHAR* const SENSOR_KEY = u"Software\\HTC\\HTCSensor\\GSensor";
const WCHAR* const READING_VALUE = u"EventChanged";
const WCHAR* const WAKES_VALUE = u"ServiceWakes";

DWORD ReadDword(HKEY key, const WCHAR* name) {
  DWORD value = 0;
  DWORD type = REG_NONE;
  DWORD size = sizeof(value);
  // A missing value, another type or a size other than four bytes reads as 0, so a first run
  // counts from zero.
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof(value))
    return 0;
  return value;
}

bool WriteDword(HKEY key, const WCHAR* name, DWORD value) {
  return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value)) ==
         ERROR_SUCCESS;
}

HKEY OpenSensorKey() {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, SENSOR_KEY, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                      nullptr, &key, nullptr) != ERROR_SUCCESS)
    return nullptr;
  return key;
}

}  // namespace

SensorReport::SensorReport() {
  std::lock_guard lock(mutex_);
  if (HKEY key = OpenSensorKey()) {
    reading_ = ReadDword(key, READING_VALUE);
    wakes_ = ReadDword(key, WAKES_VALUE);
    RegCloseKey(key);
  }
  Write();
}

void SensorReport::Woken() {
  std::lock_guard lock(mutex_);
  ++wakes_;
  Write();
}

void SensorReport::Tilted(DWORD tilts) {
  std::lock_guard lock(mutex_);
  reading_ += tilts;
  Write();
}

// Callers already hold mutex_, which is not recursive, so this must not lock it.
void SensorReport::Write() {
  HKEY key = OpenSensorKey();
  // A failed step skips the rest, but the counters stay in memory and the next successful write
  // catches up.
  const bool written = key != nullptr && WriteDword(key, READING_VALUE, reading_) && WriteDword(key, WAKES_VALUE, wakes_);
  if (key != nullptr) RegCloseKey(key);
  if (!written) std::fprintf(stderr, "HTCSensorService: cannot write the sensor's registry values\n");
}
