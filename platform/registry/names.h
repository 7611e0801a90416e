// Key and value names: how they compare, which ones a hive can hold, how a key path splits.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

// The real registry's limits: a key name, a value name, and how many keys deep a tree goes below
// its root key.
inline constexpr std::size_t kMaxKeyNameLength = 255;
inline constexpr std::size_t kMaxValueNameLength = 16383;
inline constexpr std::size_t kMaxKeyDepth = 512;

// A key's place below its root, one name per level, each as it was spelt.
using KeyPath = std::vector<std::u16string>;

// Names compare as the phone's registry compares them: without regard to case.
std::u16string FoldCase(std::u16string_view name);
bool SameName(std::u16string_view first, std::u16string_view second);

// A hive file is line-based text, so a name must have no control characters (a line break would
// tear its line apart) and no unpaired surrogates (they have no UTF-8 spelling).
bool IsStorableName(std::u16string_view name);

// Why a key path was refused.
enum class KeyPathFault {
  BadName,      // an empty or unstorable name
  NameTooLong,  // a name longer than kMaxKeyNameLength
  TooDeep,      // more than kMaxKeyDepth names
};

// "Software\acme" is {"Software", "acme"}; "" is the key itself; one trailing backslash is
// allowed. A path with a fault gives nothing, and `fault` says which; a path too deep is refused
// as soon as it is, so a hostile one costs no more than the limit.
std::optional<KeyPath> SplitKeyPath(std::u16string_view path, KeyPathFault* fault = nullptr);

}  // namespace platform::registry
