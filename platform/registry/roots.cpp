// The two root keys that have hives, and how their names and handles map to them.
#include "registry/roots.h"

#include "registry/names.h"

namespace platform::registry {

std::u16string_view RootName(Root root) {
  return root == Root::CurrentUser ? u"HKEY_CURRENT_USER" : u"HKEY_LOCAL_MACHINE";
}

std::optional<Root> RootFromName(std::u16string_view name) {
  for (Root root : kRoots)
    if (SameName(name, RootName(root))) return root;
  return std::nullopt;
}

std::optional<Root> RootFromHandle(HKEY key) {
  if (key == HKEY_CURRENT_USER) return Root::CurrentUser;
  if (key == HKEY_LOCAL_MACHINE) return Root::LocalMachine;
  return std::nullopt;
}

}  // namespace platform::registry
