// Value changes made through an open key handle, held back until the handle is closed or flushed.
#include "registry/pending_changes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "registry/hive_store.h"

namespace platform::registry {
namespace {

struct ValueChange {
  std::uintptr_t handle = 0;
  Root root = Root::CurrentUser;
  std::filesystem::path hive;  // of the device that was current when the change was made
  KeyPath path;
  std::u16string name;
  bool remove = false;
  DWORD type = 0;
  std::vector<BYTE> data;
};

// Held while changes are recorded, copied or written, so that a handle's changes leave this list
// in the same step that puts them in the hive.
std::mutex changesMutex;
std::vector<ValueChange> pendingChanges;  // in the order they were made
bool exitWriteRegistered = false;

void Apply(const ValueChange& change, Key& key) {
  if (change.remove)
    key.RemoveValue(change.name);
  else
    key.SetValue(change.name, change.type, change.data);
}

LONG WriteLocked(std::uintptr_t handle, bool keepOnFailure) {
  auto ofHandle = [handle](const ValueChange& change) { return change.handle == handle; };
  auto first = std::find_if(pendingChanges.begin(), pendingChanges.end(), ofHandle);
  if (first == pendingChanges.end()) return ERROR_SUCCESS;
  const Root root = first->root;
  auto forget = [&] {
    pendingChanges.erase(std::remove_if(pendingChanges.begin(), pendingChanges.end(), ofHandle), pendingChanges.end());
  };
  LONG result = ERROR_KEY_DELETED;
  try {
    // Changes made on a device that is no longer current have no hive to go to.
    if (first->hive == HivePath(root)) {
      result = ChangeHive(root, [&](Key& tree) -> LONG {
        for (auto change = first; change != pendingChanges.end(); ++change) {
          if (!ofHandle(*change)) continue;
          Key* key = FindKey(tree, change->path);
          if (!key) return ERROR_KEY_DELETED;
          Apply(*change, *key);
        }
        return ERROR_SUCCESS;
      });
    }
  } catch (...) {
    if (!keepOnFailure) forget();
    throw;
  }
  if (result == ERROR_SUCCESS || !keepOnFailure) forget();
  return result;
}

// A program that ends without closing a key it wrote through still keeps what it wrote.
void WriteEverythingAtExit() {
  std::lock_guard guard(changesMutex);
  while (!pendingChanges.empty()) {
    LONG error = ERROR_SUCCESS;
    try {
      error = WriteLocked(pendingChanges.front().handle, false);
    } catch (const std::exception&) {
      error = ERROR_CANTWRITE;
    }
    if (error != ERROR_SUCCESS)
      std::fprintf(stderr, "registry: the changes made through an open key could not be written at exit (error %ld)\n",
                   static_cast<long>(error));
  }
}

}  // namespace

void RecordValueChange(HKEY handle, Root root, const KeyPath& path, std::u16string_view name, bool remove, DWORD type,
                       std::vector<BYTE> data) {
  std::filesystem::path hive = HivePath(root);
  std::lock_guard guard(changesMutex);
  if (!exitWriteRegistered) exitWriteRegistered = std::atexit(WriteEverythingAtExit) == 0;
  pendingChanges.push_back(ValueChange{reinterpret_cast<std::uintptr_t>(handle), root, std::move(hive), path,
                                       std::u16string(name), remove, type, std::move(data)});
}

LONG ReadHiveWithPendingChanges(Root root, const std::function<LONG(const Key& tree)>& read) {
  std::vector<ValueChange> changes;
  {
    std::filesystem::path hive = HivePath(root);
    std::lock_guard guard(changesMutex);
    for (const ValueChange& change : pendingChanges)
      if (change.root == root && change.hive == hive) changes.push_back(change);
  }
  return ReadHive(root, [&](const Key& tree) -> LONG {
    if (changes.empty()) return read(tree);
    Key seen = tree;
    for (const ValueChange& change : changes)
      if (Key* key = FindKey(seen, change.path)) Apply(change, *key);
    return read(seen);
  });
}

LONG WritePendingChanges(HKEY handle, bool keepOnFailure) {
  std::lock_guard guard(changesMutex);
  return WriteLocked(reinterpret_cast<std::uintptr_t>(handle), keepOnFailure);
}

}  // namespace platform::registry
