// A key named on the command line: HKCU\Software\... or HKEY_LOCAL_MACHINE\..., in any case.
#include "key_argument.h"

#include "command_line.h"
#include "os/utf.h"

namespace reg_tool {

namespace registry = platform::registry;

// Translates between a typed key name and its root and path. Parsing cuts at the first backslash,
// so HKCU\Software gives the root name HKCU and the path text Software, and a name without a
// backslash gives an empty path text. The short root names are tried before an unknown root is
// refused. Naming goes the other way, walking the tree to pick up stored spellings.
std::optional<KeyArgument> ParseKeyArgument(std::string_view text) {
  std::optional<std::u16string> argument = WideArgument(text);
  if (!argument) return std::nullopt;
  const std::u16string& wide = *argument;
  std::size_t split = wide.find(u'\\');
  std::u16string_view rootName = std::u16string_view(wide).substr(0, split);
  std::optional<registry::Root> root = registry::RootFromName(rootName);
  if (registry::SameName(rootName, u"HKCU")) root = registry::Root::CurrentUser;
  if (registry::SameName(rootName, u"HKLM")) root = registry::Root::LocalMachine;
  if (!root) return std::nullopt;
  auto path = registry::SplitKeyPath(split == std::u16string::npos ? u"" : std::u16string_view(wide).substr(split + 1));
  if (!path) return std::nullopt;
  return KeyArgument{*root, std::move(*path)};
}

std::string FullKeyName(const KeyArgument& key, const registry::Key& tree) {
  std::u16string name(registry::RootName(key.root));
  const registry::Key* level = &tree;
  for (const std::u16string& part : key.path) {
    // Once a part is missing, level stays null and the remaining parts keep the typed spelling.
    level = level ? level->FindSubkey(part) : nullptr;
    name += u"\\";
    name += level ? level->name : part;
  }
  return platform::os::ToUtf8(name);
}

}  // namespace reg_tool
