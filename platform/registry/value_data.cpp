// How a value's data reaches a caller's buffer, for RegQueryValueExW and RegEnumValueW alike.
#include "registry/value_data.h"

#include <cstring>

#include "platform/errors.h"
#include "platform/registry.h"

namespace platform::registry {
namespace {

constexpr DWORD kCharacterSize = sizeof(WCHAR);

bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// A string whose last whole character is not null was stored without its terminator.
bool LacksTerminator(const Value& value) {
  const std::size_t size = value.data.size();
  if (!IsStringType(value.type) || size < kCharacterSize || size % kCharacterSize != 0) return false;
  return value.data[size - 2] != 0 || value.data[size - 1] != 0;
}

}  // namespace

LONG CopyValueData(const Value& value, LPBYTE data, LPDWORD dataSize) {
  const DWORD size = static_cast<DWORD>(value.data.size());
  if (data && *dataSize < size) {
    *dataSize = size;
    return ERROR_MORE_DATA;
  }
  if (data && size > 0) std::memcpy(data, value.data.data(), size);
  // A program that reads the string into a buffer with room for one more character gets it
  // terminated, and the size it is told counts the terminator.
  if (data && LacksTerminator(value) && *dataSize - size >= kCharacterSize) {
    std::memset(data + size, 0, kCharacterSize);
    *dataSize = size + kCharacterSize;
    return ERROR_SUCCESS;
  }
  if (dataSize) *dataSize = size;
  return ERROR_SUCCESS;
}

}  // namespace platform::registry
