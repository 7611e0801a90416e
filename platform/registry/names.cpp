// Key and value names: how they compare, which ones a hive can hold, how a key path splits.
#include "registry/names.h"

namespace platform::registry {
namespace {

// Upper case for the Latin, Greek and Cyrillic letters; every other character stands for itself.
char16_t UpperCase(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  if (c < 0xE0) return c;
  // 0xE0 to 0xFE lie 32 above their capitals, except the division sign 0xF7, which is no letter.
  if (c <= 0xFE) return c == 0xF7 ? c : static_cast<char16_t>(c - 32);
  if (c == 0xFF) return 0x178;
  // Here capitals are even and small letters odd, so 0x101 becomes 0x100. The dotless i at 0x131
  // is left alone, or it would match the dotted capital at 0x130.
  if (c <= 0x137) return ((c & 1) && c != 0x131) ? static_cast<char16_t>(c - 1) : c;
  // In this range the parity is reversed: capitals are odd, so 0x13A becomes 0x139.
  if (c >= 0x139 && c <= 0x148) return (c & 1) ? c : static_cast<char16_t>(c - 1);
  if (c >= 0x14A && c <= 0x177) return (c & 1) ? static_cast<char16_t>(c - 1) : c;
  if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c : static_cast<char16_t>(c - 1);
  // Final sigma folds to the same capital as the ordinary sigma 0x3C3, so the two compare equal.
  if (c == 0x3C2) return 0x3A3;
  if (c >= 0x3B1 && c <= 0x3C9) return static_cast<char16_t>(c - 32);
  if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 32);
  if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 80);
  return c;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::u16string FoldCase(std::u16string_view name) {
  std::u16string folded(name);
  // One unit is replaced by one unit, so folding never changes the length. SameName depends on
  // this when it refuses names of different sizes straight away.
  for (char16_t& c : folded) c = UpperCase(c);
  return folded;
}

bool SameName(std::u16string_view first, std::u16string_view second) {
  if (first.size() != second.size()) return false;
  for (std::size_t i = 0; i < first.size(); ++i)
    if (UpperCase(first[i]) != UpperCase(second[i])) return false;
  return true;
}

// An empty name passes, as a value may have one; SplitKeyPath refuses empty key names itself.
bool IsStorableName(std::u16string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    char16_t c = name[i];
    if (c < 0x20) return false;
    if (IsHighSurrogate(c)) {
      if (i + 1 >= name.size() || !IsLowSurrogate(name[i + 1])) return false;
      // Skips the low half of the pair, which would otherwise be refused as unpaired on the next
      // round.
      ++i;
    } else if (IsLowSurrogate(c)) {
      return false;
    }
  }
  return true;
}

std::optional<KeyPath> SplitKeyPath(std::u16string_view path, KeyPathFault* fault) {
  auto refuse = [fault](KeyPathFault why) -> std::optional<KeyPath> {
    if (fault) *fault = why;
    return std::nullopt;
  };
  KeyPath names;
  // Only one backslash is dropped: "a\" gives {"a"}, while "a\\" still ends in an empty name and
  // is refused. A lone "\" becomes the key itself.
  if (!path.empty() && path.back() == u'\\') path.remove_suffix(1);
  if (path.empty()) return names;
  std::size_t start = 0;
  while (true) {
    // Checked before the next name is read, so exactly kMaxKeyDepth names are accepted and one
    // more is refused.
    if (names.size() == kMaxKeyDepth) return refuse(KeyPathFault::TooDeep);
    std::size_t end = path.find(u'\\', start);
    std::u16string_view name = path.substr(start, end == std::u16string_view::npos ? end : end - start);
    if (name.empty() || !IsStorableName(name)) return refuse(KeyPathFault::BadName);
    if (name.size() > kMaxKeyNameLength) return refuse(KeyPathFault::NameTooLong);
    names.emplace_back(name);
    if (end == std::u16string_view::npos) return names;
    start = end + 1;
  }
}

}  // namespace platform::registry
