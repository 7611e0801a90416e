// Value changes made through an open key handle, held back until the handle is closed or flushed.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/base.h"
#include "registry/key_tree.h"
#include "registry/names.h"
#include "registry/roots.h"

namespace platform::registry {

// Records that the value `name` of the key at `path` is set (or, with `remove`, removed) through
// `handle`. From now on this process sees the change; other processes see it once it is written.
// Changes still recorded when the process ends normally are written then, each handle's together.
void RecordValueChange(HKEY handle, Root root, const KeyPath& path, std::u16string_view name, bool remove,
                       DWORD type = 0, std::vector<BYTE> data = {});

// Runs `read` over the hive as this process sees it: the file with every change not yet written
// applied in the order the changes were made. Changes of a key that no longer exists are left out.
LONG ReadHiveWithPendingChanges(Root root, const std::function<LONG(const Key& tree)>& read);

// Writes every change recorded through `handle` to its hive in one locked change, so that another
// process sees all of them or none. When the key has been deleted meanwhile, or the device they
// were made on is no longer the current one, nothing is written (ERROR_KEY_DELETED). With
// `keepOnFailure` changes that could not be written stay recorded; otherwise they are given up.
LONG WritePendingChanges(HKEY handle, bool keepOnFailure);

}  // namespace platform::registry
