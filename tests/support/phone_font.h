// The phone's face as the tests describe it, rather than as the program does.
#pragma once

#include <cstring>

#include "platform.h"

namespace testing_support {

// Tahoma of `height` pixels, weight 500, upright, as the phone's text is set.
inline HFONT Tahoma(int height) {
  LOGFONTW description;
  std::memset(&description, 0, sizeof description);
  description.lfHeight = height;
  description.lfWeight = 500;
  const char16_t face[] = u"Tahoma";
  std::memcpy(description.lfFaceName, face, sizeof face);
  return CreateFontIndirectW(&description);
}

}  // namespace testing_support
