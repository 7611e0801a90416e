// The shell library's registry notification calls, which programs look up in "aygshell.dll".
#include "shell/registry_notify.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

#include "shell/value_watch.h"

namespace platform::shell {
namespace {

constexpr HRESULT kSucceeded = 0;
constexpr HRESULT kNotImplemented = static_cast<HRESULT>(0x80004001u);  // E_NOTIMPL
constexpr HRESULT kBadHandle = static_cast<HRESULT>(0x80070006u);   // E_HANDLE
constexpr HRESULT kBadArgument = static_cast<HRESULT>(0x80070057u); // E_INVALIDARG
constexpr HRESULT kFailed = static_cast<HRESULT>(0x80004005u);       // E_FAIL

// Made on first use, after the caller's first registry read, so that at exit it is taken down
// (its threads stopped) before the registry it reads.
struct WatchTable {
  std::mutex mutex;
  std::map<std::uintptr_t, std::unique_ptr<ValueWatch>> watches;
  std::uintptr_t lastHandle = 0;
};

WatchTable& Watches() {
  static WatchTable table;
  return table;
}

std::u16string TextOf(LPCWSTR text) { return text ? std::u16string(text) : std::u16string(); }

}  // namespace

HRESULT RegistryNotifyWindow(HKEY root, LPCWSTR subKey, LPCWSTR valueName, HWND window, UINT message,
                             DWORD userData, NOTIFICATIONCONDITION* condition, HREGNOTIFY* notification) {
  if (notification == nullptr || window == nullptr || root == nullptr) return kBadArgument;
  if (condition != nullptr) return kNotImplemented;
  WatchedValue value{root, TextOf(subKey), TextOf(valueName)};
  ValueState initial = ReadValueState(value.root, value.subKey, value.valueName).value_or(ValueState{});
  std::unique_ptr<ValueWatch> watch;
  try {
    watch = std::make_unique<ValueWatch>(std::move(value), Notification{window, message, userData}, std::move(initial));
  } catch (const std::system_error&) {
    return kFailed;
  }
  auto& table = Watches();
  std::lock_guard lock(table.mutex);
  // Handles are odd, so that they never meet a kernel handle (multiples of four).
  table.lastHandle += 2;
  table.watches.emplace(table.lastHandle | 1, std::move(watch));
  *notification = reinterpret_cast<HREGNOTIFY>(table.lastHandle | 1);
  return kSucceeded;
}

HRESULT RegistryCloseNotification(HREGNOTIFY notification) {
  std::unique_ptr<ValueWatch> watch;
  {
    auto& table = Watches();
    std::lock_guard lock(table.mutex);
    auto found = table.watches.find(reinterpret_cast<std::uintptr_t>(notification));
    if (found == table.watches.end()) return kBadHandle;
    watch = std::move(found->second);
    table.watches.erase(found);
  }
  // Stopped outside the table's lock: the watch may be posting right now.
  watch.reset();
  return kSucceeded;
}

}  // namespace platform::shell
