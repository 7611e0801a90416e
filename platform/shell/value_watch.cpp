// What a value watch does whichever way it learns of changes: reads the value, and posts the
// notification when it differs from what it last saw.
#include "shell/value_watch.h"

#include "platform/errors.h"
#include "platform/registry.h"
#include "platform/user.h"

namespace platform::shell {

std::optional<ValueState> ReadValueState(HKEY root, const std::u16string& subKey, const std::u16string& valueName) {
  ValueState state;
  HKEY key = nullptr;
  const LONG opened = RegOpenKeyExW(root, subKey.c_str(), 0, KEY_QUERY_VALUE, &key);
  if (opened == ERROR_FILE_NOT_FOUND) return state;
  if (opened != ERROR_SUCCESS) return std::nullopt;
  DWORD size = 0;
  LONG result = RegQueryValueExW(key, valueName.c_str(), nullptr, &state.type, nullptr, &size);
  // The value may grow between asking its size and reading it; then ask again.
  while (result == ERROR_SUCCESS || result == ERROR_MORE_DATA) {
    state.data.resize(size);
    result = RegQueryValueExW(key, valueName.c_str(), nullptr, &state.type, state.data.data(), &size);
    if (result == ERROR_SUCCESS) {
      state.data.resize(size);
      state.present = true;
      break;
    }
  }
  RegCloseKey(key);
  if (result == ERROR_FILE_NOT_FOUND) return ValueState{};
  if (result != ERROR_SUCCESS) return std::nullopt;
  return state;
}

void ValueWatch::PostIfChanged() {
  auto now = ReadValueState(value_.root, value_.subKey, value_.valueName);
  if (!now || *now == last_) return;
  last_ = std::move(*now);
  PostMessageW(notification_.window, notification_.message, 0, static_cast<LPARAM>(notification_.userData));
}

}  // namespace platform::shell
