// Small helpers for the wide strings that window calls take.
#pragma once

#include <string>
#include <string_view>

#include "platform/base.h"

namespace platform::user {

// A possibly null wide string as a string (null is empty).
std::u16string WideText(LPCWSTR text);

// Class names compare as the phone compares them: ASCII letters without regard to case.
bool SameNameIgnoringCase(std::u16string_view first, std::u16string_view second);

}  // namespace platform::user
