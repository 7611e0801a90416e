// Watches one registry value and posts a window message when it finds the value changed since it
// last read it (two writes quicker than its read are one change to it),
// whichever process changed it: natively from a thread of its own, in the page from a task.
#pragma once

#include <optional>
#include <string>
#include <memory>
#include <vector>

#include "platform/base.h"

namespace platform::shell {

// What a registry value holds at one moment; a missing key or value is a state of its own.
struct ValueState {
  bool present = false;
  DWORD type = 0;
  std::vector<BYTE> data;

  bool operator==(const ValueState&) const = default;
};

// Nothing when the registry could not say (a hive being rewritten, say): not a change.
std::optional<ValueState> ReadValueState(HKEY root, const std::u16string& subKey, const std::u16string& valueName);

struct WatchedValue {
  HKEY root;
  std::u16string subKey;
  std::u16string valueName;
};

struct Notification {
  HWND window;
  UINT message;
  DWORD userData;  // the message's lParam
};

class ValueWatch {
 public:
  // Starts from `initial`, the value as the caller just read it, and watches from now on.
  // Throws std::system_error when the watch cannot be set up.
  ValueWatch(WatchedValue value, Notification notification, ValueState initial);
  // Stops the watch; once it returns, nothing more is posted.
  ~ValueWatch();
  ValueWatch(const ValueWatch&) = delete;
  ValueWatch& operator=(const ValueWatch&) = delete;

 private:
  // How changes are noticed: natively the registry folder's events, in the page each hive write.
  struct Watcher;

  void PostIfChanged();

  WatchedValue value_;
  Notification notification_;
  ValueState last_;
  std::unique_ptr<Watcher> watcher_;
};

}  // namespace platform::shell
