// Natively a watch is a thread of its own, woken by the registry folder's events (inotify).
#include <thread>

#include "shell/value_watch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "device/device.h"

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

struct ValueWatch::Watcher {
  explicit Watcher(ValueWatch& watch) : watch(watch) {
    stopSignal = eventfd(0, EFD_CLOEXEC);
    if (stopSignal < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
    thread = std::thread(&Watcher::Run, this, WatchRegistryFolder());
  }

  ~Watcher() {
    const std::uint64_t stop = 1;
    while (write(stopSignal, &stop, sizeof(stop)) < 0 && errno == EINTR) {
    }
    thread.join();
    close(stopSignal);
  }

  void Run(int changes) {
    pollfd watched[2] = {{stopSignal, POLLIN, 0}, {changes, POLLIN, 0}};
    const int timeout = changes >= 0 ? kRecheckMilliseconds : kPollMilliseconds;
    for (;;) {
      const int ready = poll(watched, changes >= 0 ? 2 : 1, timeout);
      if (ready < 0 && errno != EINTR) break;
      if (watched[0].revents != 0) break;
      if (changes >= 0 && watched[1].revents != 0) Drain(changes);
      watch.PostIfChanged();
    }
    if (changes >= 0) close(changes);
  }

  ValueWatch& watch;
  int stopSignal = -1;
  std::thread thread;
};

ValueWatch::ValueWatch(WatchedValue value, Notification notification, ValueState initial)
    : value_(std::move(value)), notification_(notification), last_(std::move(initial)),
      watcher_(std::make_unique<Watcher>(*this)) {}

ValueWatch::~ValueWatch() = default;

}  // namespace platform::shell
