// This process's message queue: posted messages, requests from other processes, input, quit.
#include "user/messages/message_queue.h"

#include <mutex>
#include <vector>

namespace platform::user {
namespace {

// The mutex guards the three fields below it. Input events are kept outside, in PendingInput,
// because one thread alone uses them.
struct LockedQueue {
  std::mutex mutex;
  std::deque<MSG> posted;
  std::vector<std::function<void()>> requests;
  std::optional<int> quitCode;
};

LockedQueue& Queue() {
  static LockedQueue queue;
  return queue;
}

}  // namespace

bool MessageFilter::Accepts(HWND target, UINT message) const {
  // A filter with a window also turns away thread messages, whose target is null.
  if (window != nullptr && target != window) return false;
  if (first == 0 && last == 0) return true;
  return message >= first && message <= last;
}

// The inner block releases the mutex before Wake, so the host is not called with the queue locked.
void EnqueuePosted(const MSG& message) {
  {
    LockedQueue& queue = Queue();
    std::lock_guard lock(queue.mutex);
    queue.posted.push_back(message);
  }
  hosts::CurrentHost().Wake();
}

std::optional<MSG> TakePosted(const MessageFilter& filter, bool remove) {
  LockedQueue& queue = Queue();
  std::lock_guard lock(queue.mutex);
  for (auto message = queue.posted.begin(); message != queue.posted.end(); ++message) {
    if (!filter.Accepts(message->hwnd, message->message)) continue;
    // Copied first, because erasing invalidates the iterator.
    MSG taken = *message;
    if (remove) queue.posted.erase(message);
    return taken;
  }
  return std::nullopt;
}

bool AnyPosted() {
  LockedQueue& queue = Queue();
  std::lock_guard lock(queue.mutex);
  return !queue.posted.empty();
}

void EnqueueRequest(std::function<void()> request) {
  {
    LockedQueue& queue = Queue();
    std::lock_guard lock(queue.mutex);
    queue.requests.push_back(std::move(request));
  }
  hosts::CurrentHost().Wake();
}

void RunRequests() {
  std::vector<std::function<void()>> requests;
  {
    LockedQueue& queue = Queue();
    std::lock_guard lock(queue.mutex);
    // The list is swapped out and run unlocked, because the mutex is not recursive and a request
    // may post messages or add requests. Those added meanwhile wait for the next call.
    requests.swap(queue.requests);
  }
  for (auto& request : requests) request();
}

std::deque<hosts::InputEvent>& PendingInput() {
  static std::deque<hosts::InputEvent> input;
  return input;
}

void RequestQuit(int exitCode) {
  {
    LockedQueue& queue = Queue();
    std::lock_guard lock(queue.mutex);
    // The quit is kept apart from posted messages so that NextMessage can hold it back until none
    // are left. A second request before it is taken replaces the exit code.
    queue.quitCode = exitCode;
  }
  hosts::CurrentHost().Wake();
}

std::optional<int> TakeQuit(bool remove) {
  LockedQueue& queue = Queue();
  std::lock_guard lock(queue.mutex);
  std::optional<int> code = queue.quitCode;
  if (remove) queue.quitCode.reset();
  return code;
}

}  // namespace platform::user
