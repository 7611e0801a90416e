// StringCchCopyW and StringCchCatW: copies that never run past the destination.
#include "kernel/strings_writer.h"

using platform::strings::BoundedWriter;
using platform::strings::IsValidSize;

HRESULT StringCchCopyW(WCHAR* destination, std::size_t size, const WCHAR* source) {
  if (!IsValidSize(size)) return STRSAFE_E_INVALID_PARAMETER;
  BoundedWriter writer(destination, size, 0);
  // With size 4, "abcdef" leaves "abc" and its terminator, and the result is
  // STRSAFE_E_INSUFFICIENT_BUFFER.
  writer.PutText(source);
  return writer.Finish();
}

HRESULT StringCchCatW(WCHAR* destination, std::size_t size, const WCHAR* source) {
  if (!IsValidSize(size)) return STRSAFE_E_INVALID_PARAMETER;
  std::size_t length = 0;
  while (length < size && destination[length] != 0) ++length;
  // No terminator within the size means there is no end to append at. With size 4, "abc" passes,
  // but a non-empty source is then cut entirely.
  if (length == size) return STRSAFE_E_INVALID_PARAMETER;
  BoundedWriter writer(destination, size, length);
  writer.PutText(source);
  return writer.Finish();
}
