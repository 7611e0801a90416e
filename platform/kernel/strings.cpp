// The C runtime's wide-string calls, for the phone's 16-bit WCHAR strings.
#include "platform/strings.h"

std::size_t wcslen(const WCHAR* text) {
  std::size_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

const WCHAR* wcsrchr(const WCHAR* text, WCHAR character) {
  const WCHAR* last = nullptr;
  // The terminator counts as part of the string, so searching for 0 finds it.
  for (;; ++text) {
    if (*text == character) last = text;
    if (*text == 0) return last;
  }
}

WCHAR* wcsrchr(WCHAR* text, WCHAR character) {
  return const_cast<WCHAR*>(wcsrchr(static_cast<const WCHAR*>(text), character));
}

WCHAR* wcsncpy(WCHAR* destination, const WCHAR* source, std::size_t count) {
  std::size_t index = 0;
  for (; index < count && source[index] != 0; ++index) destination[index] = source[index];
  for (; index < count; ++index) destination[index] = 0;
  return destination;
}
