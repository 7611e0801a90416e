// The registry calls answer with error codes and never throw.
#pragma once

#include <new>
#include <stdexcept>

#include "platform/errors.h"

namespace platform::registry {

// A device folder that cannot be made, say, is an error code like any other.
template <typename Call>
LONG Guarded(Call call) {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    return ERROR_OUTOFMEMORY;
  } catch (const std::exception&) {
    return ERROR_PATH_NOT_FOUND;
  }
}

}  // namespace platform::registry
