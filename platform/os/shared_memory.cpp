// What shared words are whatever holds them: moving keeps the words, a deadline is a wait's end.
#include "os/shared_memory.h"

#include <utility>

#include "platform/kernel.h"

namespace platform::os {

SharedWords::SharedWords(SharedWords&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      words_(std::exchange(other.words_, nullptr)),
      count_(std::exchange(other.count_, 0)) {}

SharedWords& SharedWords::operator=(SharedWords&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    words_ = std::exchange(other.words_, nullptr);
    count_ = std::exchange(other.count_, 0);
  }
  return *this;
}

SharedWords::~SharedWords() { Release(); }

Deadline DeadlineAfter(std::uint32_t milliseconds) {
  if (milliseconds == INFINITE) return std::nullopt;
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
}

}  // namespace platform::os
