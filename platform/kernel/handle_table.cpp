// The process's kernel handles: each HANDLE names one open kernel object until it is closed.
#include "kernel/handle_table.h"

#include <cstdint>
#include <map>
#include <mutex>

namespace platform::kernel {
namespace {

struct HandleTable {
  std::mutex mutex;
  std::map<std::uintptr_t, std::shared_ptr<KernelObject>> objects;
  std::uintptr_t lastValue = 0;
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

}  // namespace

HANDLE AddHandle(std::shared_ptr<KernelObject> object) {
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  // Multiples of four, like the phone's handles; values are not reused soon after a close.
  do table.lastValue += 4;
  while (table.lastValue == 0 || table.objects.count(table.lastValue) != 0);
  table.objects.emplace(table.lastValue, std::move(object));
  return reinterpret_cast<HANDLE>(table.lastValue);
}

std::shared_ptr<KernelObject> FindHandle(HANDLE handle) {
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  auto found = table.objects.find(reinterpret_cast<std::uintptr_t>(handle));
  return found == table.objects.end() ? nullptr : found->second;
}

std::shared_ptr<KernelObject> RemoveHandle(HANDLE handle) {
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  auto found = table.objects.find(reinterpret_cast<std::uintptr_t>(handle));
  if (found == table.objects.end()) return nullptr;
  auto object = std::move(found->second);
  table.objects.erase(found);
  return object;
}

}  // namespace platform::kernel
