// Open key handles: which key each one stands for and what it may be used for.
#include "registry/key_handles.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace platform::registry {
namespace {

std::mutex handlesMutex;
std::unordered_map<std::uintptr_t, OpenKey> openKeys;
// Values are never given out twice, so a closed handle stays invalid; they keep clear of the
// predefined root keys at 0x80000000 and up.
std::uintptr_t nextHandle = 0x1000;

}  // namespace

std::optional<OpenKey> ResolveKey(HKEY key) {
  if (auto root = RootFromHandle(key)) return OpenKey{*root, {}, KEY_ALL_ACCESS};
  std::lock_guard lock(handlesMutex);
  auto found = openKeys.find(reinterpret_cast<std::uintptr_t>(key));
  if (found == openKeys.end()) return std::nullopt;
  return found->second;
}

HKEY AddKeyHandle(OpenKey key) {
  std::lock_guard lock(handlesMutex);
  std::uintptr_t handle = nextHandle;
  nextHandle += 4;
  openKeys.emplace(handle, std::move(key));
  return reinterpret_cast<HKEY>(handle);
}

bool CloseKeyHandle(HKEY key) {
  std::lock_guard lock(handlesMutex);
  return openKeys.erase(reinterpret_cast<std::uintptr_t>(key)) == 1;
}

}  // namespace platform::registry
