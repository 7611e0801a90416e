// Open key handles: which key each one stands for and what it may be used for.
#pragma once

#include <optional>

#include "platform/registry.h"
#include "registry/names.h"
#include "registry/roots.h"

namespace platform::registry {

struct OpenKey {
  Root root = Root::CurrentUser;
  KeyPath path;
  REGSAM access = 0;
};

// Whether the handle was opened with every one of `rights`.
inline bool Allows(const OpenKey& key, REGSAM rights) { return (key.access & rights) == rights; }

// The key a handle stands for: a predefined root key (with every access) or a handle this
// process opened and has not closed. Nothing for any other value.
std::optional<OpenKey> ResolveKey(HKEY key);

HKEY AddKeyHandle(OpenKey key);

// False when the handle is not one that is open.
bool CloseKeyHandle(HKEY key);

}  // namespace platform::registry
