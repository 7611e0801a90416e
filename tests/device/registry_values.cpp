// Reading and writing the registry values the device tests look at.
#include "registry_values.h"

#include <gtest/gtest.h>

namespace device_testing {

// Opens a key under HKEY_LOCAL_MACHINE for each call and closes it before returning, so no handle
// outlives a read or write.
std::optional<DWORD> ReadMachineDword(const WCHAR* subKey, const WCHAR* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, subKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return std::nullopt;
  DWORD value = 0, type = 0, size = sizeof(value);
  const LONG result = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  // A four-byte value of another type passes the query, so the type is checked as well.
  if (result != ERROR_SUCCESS || type != REG_DWORD) return std::nullopt;
  return value;
}

void WriteMachineDword(const WCHAR* subKey, const WCHAR* name, DWORD value) {
  HKEY key = nullptr;
  // Creating also opens an existing key; on failure ASSERT_EQ returns before the null key is used.
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value)),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

}  // namespace device_testing
