// Key and value names: how they compare, which ones a hive can hold, how a key path splits.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

inline constexpr std::size_t kMaxKeyNameLength = 255;
inline constexpr std::size_t kMaxValueNameLength = 16383;

// A key's place below its root, one name per level, each as it was spelt.
using KeyPath = std::vector<std::u16string>;

// Names compare as the phone's registry compares them: without regard to case.
std::u16string FoldCase(std::u16string_view name);
bool SameName(std::u16string_view first, std::u16string_view second);

// A hive file is line-based text, so a name must have no control characters (a line break would
// tear its line apart) and no unpaired surrogates (they have no UTF-8 spelling).
bool IsStorableName(std::u16string_view name);

// "Software\acme" is {"Software", "acme"}; "" is the key itself; one trailing backslash is
// allowed. An empty, too long or unstorable name anywhere gives nothing.
std::optional<KeyPath> SplitKeyPath(std::u16string_view path);

}  // namespace platform::registry
