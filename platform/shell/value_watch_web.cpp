// In the page a watch is a task woken by every hive the page writes (each process of the device is
// a task of the page, so no write goes unseen); it goes once the watch is stopped.
#include <memory>

#include "os/file_changes.h"
#include "os/shared_memory.h"
#include "os/tasks.h"
#include "shell/value_watch.h"

namespace platform::shell {

struct ValueWatch::Watcher {
  explicit Watcher(ValueWatch& watch) : state(std::make_shared<State>(State{&watch})) {
    // The task holds the state, not the watch: it may next run after the watch has gone.
    os::StartTask(Run, new std::shared_ptr<State>(state));
  }

  ~Watcher() {
    state->watch = nullptr;
    os::WakeAll(os::FileReplacements());
  }

  struct State {
    ValueWatch* watch;
  };

  static void Run(void* context) {
    std::unique_ptr<std::shared_ptr<State>> held(static_cast<std::shared_ptr<State>*>(context));
    const std::shared_ptr<State> state = *held;
    std::uint32_t* replacements = os::FileReplacements();
    for (std::uint32_t seen = *replacements; state->watch != nullptr; seen = *replacements) {
      state->watch->PostIfChanged();
      os::SleepWhileEqual(replacements, seen, std::nullopt);
    }
  }

  std::shared_ptr<State> state;
};

ValueWatch::ValueWatch(WatchedValue value, Notification notification, ValueState initial)
    : value_(std::move(value)), notification_(notification), last_(std::move(initial)),
      watcher_(std::make_unique<Watcher>(*this)) {}

ValueWatch::~ValueWatch() = default;

}  // namespace platform::shell
