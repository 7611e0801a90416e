// Words that the processes of a device map together, and sleeping on them until they change.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform::os {

using Deadline = std::optional<std::chrono::steady_clock::time_point>;

// A few 32-bit words in memory shared between processes: a mapped private file (0600), or an
// anonymous mapping for objects that only one process sees. Moving keeps the mapping.
class SharedWords {
 public:
  // Opens `name` in the folder open as `folder` (never through a link), creating it when missing;
  // words of a new file read zero. Returns nothing when the file cannot be opened or mapped. The
  // descriptor is closed on exec.
  static std::optional<SharedWords> OpenFile(int folder, const std::string& name, std::size_t count);
  static std::optional<SharedWords> Anonymous(std::size_t count);

  SharedWords(SharedWords&& other) noexcept;
  SharedWords& operator=(SharedWords&& other) noexcept;
  SharedWords(const SharedWords&) = delete;
  SharedWords& operator=(const SharedWords&) = delete;
  ~SharedWords();

  std::atomic<std::uint32_t>& Word(std::size_t index) const { return words_[index]; }
  // The word as the host's wait and wake calls take it.
  std::uint32_t* Address(std::size_t index) const { return reinterpret_cast<std::uint32_t*>(&words_[index]); }
  // The open file (-1 for an anonymous mapping), for locks taken on it.
  int FileDescriptor() const { return fd_; }

 private:
  // Words in memory that other processes map read as plain 32-bit words there.
  static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t) &&
                std::atomic<std::uint32_t>::is_always_lock_free);

  SharedWords(int fd, void* words, std::size_t count)
      : fd_(fd), words_(static_cast<std::atomic<std::uint32_t>*>(words)), count_(count) {}
  void Release();

  int fd_ = -1;
  std::atomic<std::uint32_t>* words_ = nullptr;
  std::size_t count_ = 0;
};

// Sleeps while *word still holds `expected`, until a wake or the deadline. Returns false once the
// deadline has passed; true after a wake, a change or a spurious return (callers re-check).
bool SleepWhileEqual(std::uint32_t* word, std::uint32_t expected, const Deadline& deadline);

// Wakes every process and thread sleeping on `word`.
void WakeAll(std::uint32_t* word);

// Turns a wait in milliseconds (INFINITE for none) into a deadline from now.
Deadline DeadlineAfter(std::uint32_t milliseconds);

}  // namespace platform::os
