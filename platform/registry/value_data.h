// How a value's data reaches a caller's buffer, for RegQueryValueExW and RegEnumValueW alike.
#pragma once

#include "platform/base.h"
#include "registry/key_tree.h"

namespace platform::registry {

// Data that does not fit leaves `data` as it was and sets `*dataSize` to what is needed
// (ERROR_MORE_DATA). Otherwise the data is copied and `*dataSize` is the stored size, except that
// a string stored without its terminator gets one when the buffer has room for it, and the size
// then counts it. With no buffer only the stored size is given.
LONG CopyValueData(const Value& value, LPBYTE data, LPDWORD dataSize);

}  // namespace platform::registry
