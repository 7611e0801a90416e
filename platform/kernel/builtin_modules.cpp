// Modules that are part of the platform itself, and the platform calls that loaded modules use
// but the kernel does not own.
#include "kernel/builtin_modules.h"

#include <atomic>
#include <deque>
#include <mutex>

#include "device/module_file.h"

namespace platform::kernel {
namespace {

struct BuiltInTable {
  std::mutex mutex;
  std::deque<BuiltInModule> modules;  // a deque keeps found modules where they are
};

BuiltInTable& Table() {
  static BuiltInTable table;
  return table;
}

std::atomic<MessagePoster> messagePoster{nullptr};

}  // namespace

void RegisterBuiltInModule(BuiltInModule module) {
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  table.modules.push_back(std::move(module));
}

const BuiltInModule* FindBuiltInModule(std::u16string_view fileName) {
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  for (const auto& module : table.modules)
    if (device::SameFileName(module.fileName, fileName)) return &module;
  return nullptr;
}

void ProvideMessagePoster(MessagePoster poster) { messagePoster.store(poster); }

MessagePoster ProvidedMessagePoster() { return messagePoster.load(); }

}  // namespace platform::kernel
