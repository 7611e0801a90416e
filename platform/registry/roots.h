// The two root keys that have hives, and how their names and handles map to them.
#pragma once

#include <optional>
#include <string_view>

#include "platform/registry.h"

namespace platform::registry {

enum class Root { CurrentUser, LocalMachine };

inline constexpr Root kRoots[] = {Root::CurrentUser, Root::LocalMachine};

// "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE": the section prefix and the hive's file name.
std::u16string_view RootName(Root root);

// The full root names only, in any case, as .reg files spell them.
std::optional<Root> RootFromName(std::u16string_view name);

// The predefined handles HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE.
std::optional<Root> RootFromHandle(HKEY key);

}  // namespace platform::registry
