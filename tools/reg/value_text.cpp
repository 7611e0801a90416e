// Value types and data as the command line spells them: REG_DWORD, 0x12c, 0102ff, a\0b.
#include "value_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "command_line.h"
#include "os/utf.h"
#include "platform/registry.h"
#include "registry/names.h"

namespace reg_tool {
namespace {

// Converts registry values between stored bytes and command-line text, in both directions.
// TypeName and TypeFromName share one table; DisplayData and ParseData branch on the type and lean
// on the helpers for UTF-16 text, hex digits and numbers. Text and numbers are stored low byte
// first. Input that cannot be parsed yields nothing, while a stored number of the wrong size is
// still shown, as plain hex digits.
struct TypeNameEntry {
  DWORD type;
  const char* name;
};

constexpr TypeNameEntry kTypeNames[] = {
    {REG_NONE, "REG_NONE"},           {REG_SZ, "REG_SZ"},       {REG_EXPAND_SZ, "REG_EXPAND_SZ"},
    {REG_BINARY, "REG_BINARY"},       {REG_DWORD, "REG_DWORD"}, {REG_MULTI_SZ, "REG_MULTI_SZ"},
    {REG_QWORD, "REG_QWORD"},
};

std::u16string WideText(const std::vector<BYTE>& data) {
  std::u16string text;
  // An odd last byte is left out, as it makes no full UTF-16 unit.
  for (std::size_t i = 0; i + 1 < data.size(); i += 2) text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  return text;
}

// The two-byte null is added even to empty text, so "a" becomes 61 00 00 00 and "" becomes 00 00.
void AppendWide(std::vector<BYTE>& data, std::u16string_view text) {
  for (char16_t c : text) {
    data.push_back(static_cast<BYTE>(c & 0xFF));
    data.push_back(static_cast<BYTE>(c >> 8));
  }
  data.push_back(0);
  data.push_back(0);
}

std::string HexDigits(const std::vector<BYTE>& data) {
  std::string digits;
  char pair[3];
  for (BYTE byte : data) {
    std::snprintf(pair, sizeof pair, "%02X", byte);
    digits += pair;
  }
  return digits;
}

// Reads decimal, or hex after 0x: 300 and 0x12c give the same number. Empty text counts as zero. A
// bare 0x fails, since it is too short for the prefix branch and decimal parsing stops at the x.
std::optional<unsigned long long> ParseNumber(std::string_view text, unsigned long long largest) {
  if (text.empty()) return 0;
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  unsigned long long number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
  // The whole text must be used up, so 12z fails; from_chars itself reports a number too big for
  // its type, and largest sets the narrower limit.
  if (error != std::errc() || end != text.data() + text.size() || number > largest) return std::nullopt;
  return number;
}

}  // namespace

std::string TypeName(DWORD type) {
  for (const TypeNameEntry& entry : kTypeNames)
    if (entry.type == type) return entry.name;
  char number[16];
  std::snprintf(number, sizeof number, "0x%x", static_cast<unsigned>(type));
  return number;
}

std::optional<DWORD> TypeFromName(std::string_view name) {
  // The lengths are compared first because std::equal reads as many characters from the entry as
  // name has.
  for (const TypeNameEntry& entry : kTypeNames)
    if (name.size() == std::strlen(entry.name) &&
        std::equal(name.begin(), name.end(), entry.name,
                   [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; }))
      return entry.type;
  return std::nullopt;
}

std::string DisplayData(DWORD type, const std::vector<BYTE>& data) {
  char number[24];
  if (type == REG_DWORD && data.size() == 4) {
    // The top byte is widened before its shift, since shifting it as an int could reach the sign
    // bit.
    DWORD value = static_cast<DWORD>(data[0] | (data[1] << 8) | (data[2] << 16)) | (static_cast<DWORD>(data[3]) << 24);
    std::snprintf(number, sizeof number, "0x%x", static_cast<unsigned>(value));
    return number;
  }
  if (type == REG_QWORD && data.size() == 8) {
    unsigned long long value = 0;
    for (int i = 7; i >= 0; --i) value = (value << 8) | data[static_cast<std::size_t>(i)];
    std::snprintf(number, sizeof number, "0x%llx", value);
    return number;
  }
  if (type == REG_SZ || type == REG_EXPAND_SZ) {
    std::u16string text = WideText(data);
    return platform::os::ToUtf8(text.substr(0, text.find(u'\0')));
  }
  if (type == REG_MULTI_SZ) {
    std::u16string text = WideText(data);
    while (!text.empty() && text.back() == u'\0') text.pop_back();
    std::string shown;
    // Trailing nulls are gone by now, so a, null, b, null, null is shown as a\0b, which the add
    // command's default separator splits again.
    for (std::size_t start = 0; start <= text.size();) {
      std::size_t end = text.find(u'\0', start);
      if (end == std::u16string::npos) end = text.size();
      if (start > 0) shown += "\\0";
      shown += platform::os::ToUtf8(std::u16string_view(text).substr(start, end - start));
      start = end + 1;
    }
    return shown;
  }
  return HexDigits(data);
}

std::optional<std::vector<BYTE>> ParseData(DWORD type, std::string_view data, std::string_view separator) {
  std::vector<BYTE> bytes;
  switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
      auto text = WideArgument(data);
      if (!text) return std::nullopt;
      AppendWide(bytes, *text);
      return bytes;
    }
    case REG_MULTI_SZ: {
      auto text = WideArgument(data);
      auto wideSeparator = WideArgument(separator);
      // An empty separator would be found at start each time, and the loop below would never
      // advance.
      if (!text || !wideSeparator || wideSeparator->empty()) return std::nullopt;
      // Each part ends with a null and the list with one more; a separator at the very end
      // adds no empty part.
      for (std::size_t start = 0; start < text->size();) {
        // With a\0b and the separator \0, the parts run from 0 to 1 and from 3 to 4, and the
        // closing null brings the result to 10 bytes. min turns npos into the end of the text.
        std::size_t end = std::min(text->find(*wideSeparator, start), text->size());
        AppendWide(bytes, std::u16string_view(*text).substr(start, end - start));
        start = end + wideSeparator->size();
      }
      AppendWide(bytes, u"");
      return bytes;
    }
    case REG_DWORD:
    case REG_QWORD: {
      auto number = ParseNumber(data, type == REG_DWORD ? 0xFFFFFFFFull : ~0ull);
      if (!number) return std::nullopt;
      for (int i = 0; i < (type == REG_DWORD ? 4 : 8); ++i) bytes.push_back(static_cast<BYTE>(*number >> (8 * i)));
      return bytes;
    }
    default: {
      // The even length also keeps the two-character reads in the loop within the text.
      if (data.size() % 2 != 0) return std::nullopt;
      for (std::size_t i = 0; i < data.size(); i += 2) {
        unsigned byte = 0;
        auto [end, error] = std::from_chars(data.data() + i, data.data() + i + 2, byte, 16);
        if (error != std::errc() || end != data.data() + i + 2) return std::nullopt;
        bytes.push_back(static_cast<BYTE>(byte));
      }
      return bytes;
    }
  }
}

}  // namespace reg_tool
