// Conversions between the phone's UTF-16 strings and the host's UTF-8 strings.
#pragma once

#include <string>
#include <string_view>

namespace platform::os {

// Unpaired surrogates and invalid bytes become U+FFFD; nothing is dropped silently.
std::string ToUtf8(std::u16string_view text);
std::u16string ToUtf16(std::string_view text);

// The length of a zero-terminated wide string; 0 for null.
std::size_t WideLength(const char16_t* text);

}  // namespace platform::os
