// StringCchPrintfW: formats %d, %s and %% into a fixed-size wide buffer, cutting what does not fit.
#include <cstdarg>

#include "kernel/strings_writer.h"

namespace {

void PutDecimal(platform::strings::BoundedWriter& writer, int value) {
  // Unsigned so that the most negative int has a magnitude too.
  unsigned magnitude = static_cast<unsigned>(value);
  if (value < 0) {
    writer.Put(u'-');
    magnitude = 0u - magnitude;
  }
  WCHAR digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<WCHAR>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (count > 0) writer.Put(digits[--count]);
}

}  // namespace

HRESULT StringCchPrintfW(WCHAR* destination, std::size_t size, const WCHAR* format, ...) {
  if (!platform::strings::IsValidSize(size)) return STRSAFE_E_INVALID_PARAMETER;
  platform::strings::BoundedWriter writer(destination, size, 0);
  std::va_list arguments;
  va_start(arguments, format);
  for (; *format != 0; ++format) {
    if (*format != u'%') {
      writer.Put(*format);
      continue;
    }
    const WCHAR conversion = format[1];
    if (conversion == u'd') {
      PutDecimal(writer, va_arg(arguments, int));
    } else if (conversion == u's') {
      const WCHAR* text = va_arg(arguments, const WCHAR*);
      writer.PutText(text != nullptr ? text : u"(null)");
    } else if (conversion == u'%') {
      writer.Put(u'%');
    } else {
      // Not a conversion this runtime knows: the % stands as text and the next character follows.
      writer.Put(u'%');
      continue;
    }
    ++format;
  }
  va_end(arguments);
  return writer.Finish();
}
