// A flag that one thread raises to end another thread's wait, without losing an early raise.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace platform::hosts {

class WakeSignal {
 public:
  void Raise() {
    {
      std::lock_guard lock(mutex_);
      raised_ = true;
    }
    condition_.notify_all();
  }

  // Waits until raised (true, and lowers the flag) or until `until` passes (false).
  template <typename Clock, typename Duration>
  bool WaitUntil(const std::chrono::time_point<Clock, Duration>& until) {
    std::unique_lock lock(mutex_);
    condition_.wait_until(lock, until, [this] { return raised_; });
    return std::exchange(raised_, false);
  }

  // Lowers the flag without waiting; true when it was raised.
  bool TakeRaised() {
    std::lock_guard lock(mutex_);
    return std::exchange(raised_, false);
  }

  void Wait() {
    std::unique_lock lock(mutex_);
    condition_.wait(lock, [this] { return raised_; });
    raised_ = false;
  }

 private:
  std::mutex mutex_;
  std::condition_variable condition_;
  bool raised_ = false;
};

}  // namespace platform::hosts
