// Watches one registry value from a thread of its own and posts a window message each time the
// value's data changes, whichever process changed it.
#include "shell/value_watch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "device/device.h"
#include "platform/errors.h"
#include "platform/registry.h"
#include "platform/user.h"

namespace platform::shell {
namespace {

// Hives are rewritten whole and renamed into place, so the folder's events tell of every
// change; the value is also read again at this interval in case an event was missed.
constexpr int kRecheckMilliseconds = 1000;
// Without the folder's events the value is read at this interval.
constexpr int kPollMilliseconds = 50;

int WatchRegistryFolder() {
  const int changes = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (changes < 0) return -1;
  try {
    const auto folder = device::RegistryFolder();
    if (inotify_add_watch(changes, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE) >= 0)
      return changes;
  } catch (const std::runtime_error&) {
  }
  close(changes);
  return -1;
}

void Drain(int descriptor) {
  alignas(inotify_event) char buffer[4096];
  while (read(descriptor, buffer, sizeof(buffer)) > 0) {
  }
}

}  // namespace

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

ValueWatch::ValueWatch(WatchedValue value, Notification notification, ValueState initial)
    : value_(std::move(value)), notification_(notification), last_(std::move(initial)) {
  stopSignal_ = eventfd(0, EFD_CLOEXEC);
  if (stopSignal_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
  thread_ = std::thread(&ValueWatch::Run, this, WatchRegistryFolder());
}

ValueWatch::~ValueWatch() {
  const std::uint64_t stop = 1;
  while (write(stopSignal_, &stop, sizeof(stop)) < 0 && errno == EINTR) {
  }
  thread_.join();
  close(stopSignal_);
}

void ValueWatch::Run(int changes) {
  pollfd watched[2] = {{stopSignal_, POLLIN, 0}, {changes, POLLIN, 0}};
  const int timeout = changes >= 0 ? kRecheckMilliseconds : kPollMilliseconds;
  for (;;) {
    const int ready = poll(watched, changes >= 0 ? 2 : 1, timeout);
    if (ready < 0 && errno != EINTR) break;
    if (watched[0].revents != 0) break;
    if (changes >= 0 && watched[1].revents != 0) Drain(changes);
    PostIfChanged();
  }
  if (changes >= 0) close(changes);
}

void ValueWatch::PostIfChanged() {
  auto now = ReadValueState(value_.root, value_.subKey, value_.valueName);
  if (!now || *now == last_) return;
  last_ = std::move(*now);
  PostMessageW(notification_.window, notification_.message, 0, static_cast<LPARAM>(notification_.userData));
}

}  // namespace platform::shell
