// In the page every process of the device is a task of one program, so words "shared" through a
// file are one block of the page's memory per file, found by the file's identity; the file itself
// only carries the locks taken on it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <map>
#include <utility>

#include "os/shared_memory.h"

namespace platform::os {
namespace {

struct Block {
  void* words = nullptr;
  int users = 0;
};

using FileKey = std::pair<dev_t, ino_t>;

std::map<FileKey, Block>& Blocks() {
  static std::map<FileKey, Block> blocks;
  return blocks;
}

}  // namespace

std::optional<SharedWords> SharedWords::OpenFile(int folder, const std::string& name, std::size_t count) {
  const int fd = openat(folder, name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  struct stat status {};
  if (fd < 0 || fstat(fd, &status) != 0) {
    if (fd >= 0) close(fd);
    return std::nullopt;
  }
  Block& block = Blocks()[{status.st_dev, status.st_ino}];
  if (block.words == nullptr) block.words = std::calloc(count, sizeof(std::uint32_t));
  if (block.words == nullptr) {
    close(fd);
    return std::nullopt;
  }
  ++block.users;
  return SharedWords(fd, block.words, count);
}

std::optional<SharedWords> SharedWords::Anonymous(std::size_t count) {
  void* words = std::calloc(count, sizeof(std::uint32_t));
  if (words == nullptr) return std::nullopt;
  return SharedWords(-1, words, count);
}

void SharedWords::Release() {
  if (words_ != nullptr) {
    auto& blocks = Blocks();
    auto shared = std::find_if(blocks.begin(), blocks.end(), [&](const auto& entry) { return entry.second.words == words_; });
    if (shared == blocks.end()) {
      std::free(words_);
    } else if (--shared->second.users == 0) {
      std::free(shared->second.words);
      blocks.erase(shared);
    }
  }
  if (fd_ >= 0) close(fd_);
  words_ = nullptr;
  fd_ = -1;
}

}  // namespace platform::os
