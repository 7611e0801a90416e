// Small helpers for the wide strings that window calls take.
#include "user/windows/text.h"

#include "os/utf.h"

namespace platform::user {
namespace {

char16_t FoldCase(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

}  // namespace

std::u16string WideText(LPCWSTR text) {
  if (text == nullptr) return {};
  return std::u16string(text, platform::os::WideLength(text));
}

bool SameNameIgnoringCase(std::u16string_view first, std::u16string_view second) {
  if (first.size() != second.size()) return false;
  for (std::size_t i = 0; i < first.size(); ++i)
    if (FoldCase(first[i]) != FoldCase(second[i])) return false;
  return true;
}

}  // namespace platform::user
