// Words that the processes of a device map together (mapped files), and sleeping on them until
// they change (futexes).
#include "os/shared_memory.h"

#include <fcntl.h>
#include <linux/futex.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <utility>


namespace platform::os {

std::optional<SharedWords> SharedWords::OpenFile(int folder, const std::string& name, std::size_t count) {
  const int fd = openat(folder, name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return std::nullopt;
  const auto bytes = static_cast<off_t>(count * sizeof(std::uint32_t));
  struct stat status {};
  // Growing a short file zero-fills it; a file of the right size keeps the words it holds.
  if (fstat(fd, &status) != 0 || (status.st_size < bytes && ftruncate(fd, bytes) != 0)) {
    close(fd);
    return std::nullopt;
  }
  void* memory = mmap(nullptr, static_cast<std::size_t>(bytes), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) {
    close(fd);
    return std::nullopt;
  }
  return SharedWords(fd, static_cast<std::uint32_t*>(memory), count);
}

std::optional<SharedWords> SharedWords::Anonymous(std::size_t count) {
  void* memory = mmap(nullptr, count * sizeof(std::uint32_t), PROT_READ | PROT_WRITE,
                      MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return std::nullopt;
  return SharedWords(-1, static_cast<std::uint32_t*>(memory), count);
}

void SharedWords::Release() {
  if (words_ != nullptr) munmap(words_, count_ * sizeof(std::uint32_t));
  if (fd_ >= 0) close(fd_);
  words_ = nullptr;
  fd_ = -1;
}

bool SleepWhileEqual(std::uint32_t* word, std::uint32_t expected, const Deadline& deadline) {
  timespec timeout {};
  timespec* timeoutPointer = nullptr;
  if (deadline) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= *deadline) return false;
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(*deadline - now).count();
    timeout.tv_sec = static_cast<time_t>(left / 1000000000);
    timeout.tv_nsec = static_cast<long>(left % 1000000000);
    timeoutPointer = &timeout;
  }
  // Not the private futex: the word may sit in a mapping that other processes share.
  const long result = syscall(SYS_futex, word, FUTEX_WAIT, expected, timeoutPointer, nullptr, 0);
  if (result != 0 && errno == ETIMEDOUT) return false;
  return true;
}

void WakeAll(std::uint32_t* word) {
  syscall(SYS_futex, word, FUTEX_WAKE, INT32_MAX, nullptr, nullptr, 0);
}

}  // namespace platform::os
