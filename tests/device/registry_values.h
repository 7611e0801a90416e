// Reading and writing the registry values the device tests look at.
#pragma once

#include <optional>

#include "platform.h"

namespace device_testing {

inline const WCHAR* const SENSOR_KEY = u"Software\\HTC\\HTCSensor\\GSensor";

// A REG_DWORD value of HKEY_LOCAL_MACHINE, or nothing when there is none.
std::optional<DWORD> ReadMachineDword(const WCHAR* subKey, const WCHAR* name);
void WriteMachineDword(const WCHAR* subKey, const WCHAR* name, DWORD value);

}  // namespace device_testing
