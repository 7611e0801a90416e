// The hives on disk, shared by every process of the device: cached reads, locked atomic changes.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <span>

#include "platform/base.h"
#include "registry/key_tree.h"
#include "registry/roots.h"

namespace platform::registry {

// <device>/Registry/HKEY_CURRENT_USER.reg or HKEY_LOCAL_MACHINE.reg.
std::filesystem::path HivePath(Root root);

// The status of the hive's file, looked at through the registry folder's handle; false when there
// is no file.
bool HiveFileStatus(Root root, struct stat& status);

// Runs `read` over the hive as it stands now: the file is read again whenever it has changed
// since this process last read it. A missing hive reads as empty.
LONG ReadHive(Root root, const std::function<LONG(const Key& tree)>& read);

// A locked read-modify-write of the named hives (each at most once), read afresh under their
// locks. `change` gets one tree per root, in the order given; its result is the result. When it
// returns ERROR_SUCCESS, each hive it changed is written atomically. A hive that cannot be written keeps
// its old content, on disk and as this process sees it, and its error is returned.
LONG ChangeHives(std::span<const Root> roots, const std::function<LONG(std::span<Key* const> trees)>& change);
LONG ChangeHive(Root root, const std::function<LONG(Key& tree)>& change);

}  // namespace platform::registry
