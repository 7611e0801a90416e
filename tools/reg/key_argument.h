// A key named on the command line: HKCU\Software\... or HKEY_LOCAL_MACHINE\..., in any case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "registry/key_tree.h"
#include "registry/roots.h"

namespace reg_tool {

struct KeyArgument {
  platform::registry::Root root;
  platform::registry::KeyPath path;
};

// HKCU and HKLM stand for HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE. Nothing for any other root
// or a malformed path.
std::optional<KeyArgument> ParseKeyArgument(std::string_view text);

// The key's full name as the hive spells it ("HKEY_CURRENT_USER\Software\orvex"); the path as
// given where a key of it does not exist.
std::string FullKeyName(const KeyArgument& key, const platform::registry::Key& tree);

}  // namespace reg_tool
