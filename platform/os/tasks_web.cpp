// In the page a task is a fiber. It runs until it waits on a word (an event, the motion sensor),
// and then the program goes on; it runs again once the word has changed or its deadline has
// passed, the next time the program waits. The program itself waits by letting the tasks run and,
// when none can, by sleeping through the browser's event loop.
#include <emscripten.h>
#include <emscripten/fiber.h>

#include <algorithm>
#include <chrono>
#include <list>
#include <memory>
#include <vector>

#include "os/shared_memory.h"
#include "os/tasks.h"

namespace platform::os {
namespace {

constexpr std::size_t kStackBytes = 1 << 20;
constexpr std::size_t kUnwindBytes = 1 << 20;
// A program's wait with nothing to wake it but a task's deadline still looks again this often.
constexpr int kLongestSleepMilliseconds = 50;

struct Task {
  emscripten_fiber_t fiber;
  std::vector<char> stack = std::vector<char>(kStackBytes);
  std::vector<char> unwind = std::vector<char>(kUnwindBytes);
  void (*work)(void*) = nullptr;
  void* context = nullptr;
  bool finished = false;
  // What it waits for: the word to differ from `expected`, a wake, or the deadline.
  std::uint32_t* word = nullptr;
  std::uint32_t expected = 0;
  Deadline deadline;
  bool woken = false;
};

struct Scheduler {
  emscripten_fiber_t program;
  std::vector<char> programUnwind = std::vector<char>(kUnwindBytes);
  bool programFiberMade = false;
  std::list<std::unique_ptr<Task>> tasks;
  Task* current = nullptr;  // null while the program runs
};

Scheduler& TheScheduler() {
  static Scheduler scheduler;
  return scheduler;
}

bool Passed(const Deadline& deadline) { return deadline && std::chrono::steady_clock::now() >= *deadline; }

bool CanGoOn(const Task& task) {
  if (task.finished) return false;
  if (task.word == nullptr || task.woken || Passed(task.deadline)) return true;
  return __atomic_load_n(task.word, __ATOMIC_SEQ_CST) != task.expected;
}

void RunTask(void* argument) {
  auto* task = static_cast<Task*>(argument);
  task->work(task->context);
  task->finished = true;
  Scheduler& scheduler = TheScheduler();
  scheduler.current = nullptr;
  emscripten_fiber_swap(&task->fiber, &scheduler.program);
}

// From a task: back to the program until the task may go on.
void Suspend(Task& task) {
  Scheduler& scheduler = TheScheduler();
  scheduler.current = nullptr;
  emscripten_fiber_swap(&task.fiber, &scheduler.program);
}

void SleepInBrowser(const Deadline& deadline) {
  int milliseconds = kLongestSleepMilliseconds;
  if (deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
    milliseconds = static_cast<int>(std::clamp<long long>(left.count(), 0, kLongestSleepMilliseconds));
  }
  emscripten_sleep(static_cast<unsigned>(milliseconds));
}

}  // namespace

void StartTask(void (*work)(void* context), void* context) {
  Scheduler& scheduler = TheScheduler();
  if (!scheduler.programFiberMade) {
    emscripten_fiber_init_from_current_context(&scheduler.program, scheduler.programUnwind.data(),
                                               scheduler.programUnwind.size());
    scheduler.programFiberMade = true;
  }
  auto task = std::make_unique<Task>();
  task->work = work;
  task->context = context;
  emscripten_fiber_init(&task->fiber, RunTask, task.get(), task->stack.data(), task->stack.size(),
                        task->unwind.data(), task->unwind.size());
  scheduler.tasks.push_back(std::move(task));
}

void LetTasksRun() {
  Scheduler& scheduler = TheScheduler();
  if (scheduler.current != nullptr) return;
  for (bool ran = true; ran;) {
    ran = false;
    for (auto& task : scheduler.tasks) {
      if (!CanGoOn(*task)) continue;
      task->word = nullptr;
      task->woken = false;
      scheduler.current = task.get();
      emscripten_fiber_swap(&scheduler.program, &task->fiber);
      ran = true;
    }
  }
  scheduler.tasks.remove_if([](const std::unique_ptr<Task>& task) { return task->finished; });
}

bool SleepWhileEqual(std::uint32_t* word, std::uint32_t expected, const Deadline& deadline) {
  Scheduler& scheduler = TheScheduler();
  if (Task* task = scheduler.current) {
    task->word = word;
    task->expected = expected;
    task->deadline = deadline;
    Suspend(*task);
    return !Passed(deadline);
  }
  for (;;) {
    LetTasksRun();
    if (__atomic_load_n(word, __ATOMIC_SEQ_CST) != expected) return true;
    if (Passed(deadline)) return false;
    SleepInBrowser(deadline);
  }
}

void WakeAll(std::uint32_t* word) {
  for (auto& task : TheScheduler().tasks)
    if (task->word == word) task->woken = true;
}

}  // namespace platform::os
