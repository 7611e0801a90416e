// The registry calls of the phone API, kept in the hives of the current device.
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/registry.h"
#include "registry/call_guard.h"
#include "registry/hive_store.h"
#include "registry/key_handles.h"
#include "registry/pending_changes.h"
#include "registry/value_data.h"

namespace registry = platform::registry;
using registry::Allows;
using registry::Guarded;

namespace {

std::u16string_view NameOf(LPCWSTR name) { return name ? std::u16string_view(name) : std::u16string_view(); }

registry::KeyPath Joined(const registry::KeyPath& first, const registry::KeyPath& second) {
  registry::KeyPath path = first;
  path.insert(path.end(), second.begin(), second.end());
  return path;
}

// Opens (and with `create`, makes) the key `subKey` below `key` and hands out a new handle. As on
// the desktop system, what the handle of `key` was opened for does not matter: the access that
// counts is the one asked for the new handle.
LONG OpenOrCreate(HKEY key, LPCWSTR subKey, REGSAM access, bool create, PHKEY result, LPDWORD disposition) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  if (create && subKey == nullptr) return ERROR_INVALID_PARAMETER;
  auto parent = registry::ResolveKey(key);
  if (!parent) return ERROR_INVALID_HANDLE;
  registry::KeyPathFault fault = registry::KeyPathFault::BadName;
  auto relative = registry::SplitKeyPath(NameOf(subKey), &fault);
  // The real registry's code for a key past its limits, a name too long or a tree too deep.
  if (!relative) return create && fault != registry::KeyPathFault::BadName ? ERROR_INVALID_PARAMETER : ERROR_BAD_PATHNAME;
  registry::OpenKey opened{parent->root, Joined(parent->path, *relative), access};
  if (create && opened.path.size() > registry::kMaxKeyDepth) return ERROR_INVALID_PARAMETER;
  LONG error = registry::ReadHive(parent->root, [&](const registry::Key& tree) -> LONG {
    if (!registry::FindKey(tree, parent->path)) return ERROR_KEY_DELETED;
    return registry::FindKey(tree, opened.path) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
  bool created = false;
  if (error == ERROR_FILE_NOT_FOUND && create) {
    error = registry::ChangeHive(parent->root, [&](registry::Key& tree) -> LONG {
      if (!registry::FindKey(tree, parent->path)) return ERROR_KEY_DELETED;
      registry::CreateKey(tree, opened.path, &created);
      return ERROR_SUCCESS;
    });
  }
  if (error != ERROR_SUCCESS) return error;
  *result = registry::AddKeyHandle(std::move(opened));
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

// Runs `change` on the handle's key, read afresh under the hive's lock.
template <typename Change>
LONG ChangeKey(const registry::OpenKey& open, Change change) {
  return registry::ChangeHive(open.root, [&](registry::Key& tree) -> LONG {
    registry::Key* key = registry::FindKey(tree, open.path);
    return key ? change(*key) : ERROR_KEY_DELETED;
  });
}

// Sets or removes a value through `key`. Through an opened handle the change waits, with the
// handle's other changes, until the handle is closed or flushed, so that other processes see them
// all or none; the predefined root keys are never closed, so what goes through them is written now.
LONG ChangeValue(HKEY key, const registry::OpenKey& open, std::u16string_view name, bool remove, DWORD type,
                 std::vector<BYTE> data) {
  if (registry::RootFromHandle(key)) {
    return ChangeKey(open, [&](registry::Key& found) -> LONG {
      if (remove) return found.RemoveValue(name) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
      found.SetValue(name, type, std::move(data));
      return ERROR_SUCCESS;
    });
  }
  LONG error = registry::ReadHiveWithPendingChanges(open.root, [&](const registry::Key& tree) -> LONG {
    const registry::Key* found = registry::FindKey(tree, open.path);
    if (!found) return ERROR_KEY_DELETED;
    return remove && !found->FindValue(name) ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS;
  });
  if (error != ERROR_SUCCESS) return error;
  registry::RecordValueChange(key, open.root, open.path, name, remove, type, std::move(data));
  return ERROR_SUCCESS;
}

}  // namespace

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM access, LPSECURITY_ATTRIBUTES,
                     PHKEY result, LPDWORD disposition) {
  return Guarded([&] { return OpenOrCreate(key, subKey, access, true, result, disposition); });
}

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, PHKEY result) {
  return Guarded([&] { return OpenOrCreate(key, subKey, access, false, result, nullptr); });
}

LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize) {
  return Guarded([&]() -> LONG {
    auto open = registry::ResolveKey(key);
    if (!open) return ERROR_INVALID_HANDLE;
    if (reserved != nullptr || (data != nullptr && dataSize == nullptr)) return ERROR_INVALID_PARAMETER;
    if (!Allows(*open, KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
    return registry::ReadHiveWithPendingChanges(open->root, [&](const registry::Key& tree) -> LONG {
      const registry::Key* found = registry::FindKey(tree, open->path);
      if (!found) return ERROR_KEY_DELETED;
      const registry::Value* value = found->FindValue(NameOf(valueName));
      if (!value) {
        // Asked for its size only, a missing value has none; a buffer is left as it was.
        if (!data && dataSize) *dataSize = 0;
        return ERROR_FILE_NOT_FOUND;
      }
      if (type) *type = value->type;
      return registry::CopyValueData(*value, data, dataSize);
    });
  });
}

LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize) {
  return Guarded([&]() -> LONG {
    auto open = registry::ResolveKey(key);
    if (!open) return ERROR_INVALID_HANDLE;
    if (!Allows(*open, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    std::u16string_view name = NameOf(valueName);
    if (name.size() > registry::kMaxValueNameLength || !registry::IsStorableName(name)) return ERROR_INVALID_PARAMETER;
    if (data == nullptr && dataSize != 0) return ERROR_NOACCESS;
    return ChangeValue(key, *open, name, false, type, std::vector<BYTE>(data, data + dataSize));
  });
}

LONG RegDeleteValueW(HKEY key, LPCWSTR valueName) {
  return Guarded([&]() -> LONG {
    auto open = registry::ResolveKey(key);
    if (!open) return ERROR_INVALID_HANDLE;
    if (!Allows(*open, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    return ChangeValue(key, *open, NameOf(valueName), true, REG_NONE, {});
  });
}

// As on the desktop system, a key that still has subkeys is not deleted (ERROR_ACCESS_DENIED),
// and the access of the handle does not matter. An empty `subKey` deletes the handle's own key; a
// root key is never deleted.
LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
  return Guarded([&]() -> LONG {
    auto open = registry::ResolveKey(key);
    if (!open) return ERROR_INVALID_HANDLE;
    if (subKey == nullptr) return ERROR_INVALID_PARAMETER;
    auto relative = registry::SplitKeyPath(subKey);
    if (!relative) return ERROR_BAD_PATHNAME;
    const registry::KeyPath target = Joined(open->path, *relative);
    if (target.empty()) return ERROR_ACCESS_DENIED;
    const registry::KeyPath holderPath(target.begin(), target.end() - 1);
    return registry::ChangeHive(open->root, [&](registry::Key& tree) -> LONG {
      if (!registry::FindKey(tree, open->path)) return ERROR_KEY_DELETED;
      registry::Key* holder = registry::FindKey(tree, holderPath);
      const registry::Key* found = holder ? holder->FindSubkey(target.back()) : nullptr;
      if (!found) return ERROR_FILE_NOT_FOUND;
      if (!found->subkeys.empty()) return ERROR_ACCESS_DENIED;
      holder->RemoveSubkey(target.back());
      return ERROR_SUCCESS;
    });
  });
}

// The handle's changes reach the hive together; when they cannot be written the hive keeps what
// it had, the changes are given up and the handle is closed all the same.
LONG RegCloseKey(HKEY key) {
  return Guarded([&]() -> LONG {
    if (registry::RootFromHandle(key)) return ERROR_SUCCESS;
    if (!registry::CloseKeyHandle(key)) return ERROR_INVALID_HANDLE;
    return registry::WritePendingChanges(key, false);
  });
}

// Changes that cannot be written stay with the handle, for a later flush or the close.
LONG RegFlushKey(HKEY key) {
  return Guarded([&]() -> LONG {
    if (registry::RootFromHandle(key)) return ERROR_SUCCESS;
    if (!registry::ResolveKey(key)) return ERROR_INVALID_HANDLE;
    return registry::WritePendingChanges(key, true);
  });
}
