// Replaces a file so that a crash at any instant leaves either the old file or the new one.
#include "os/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>

#include "os/file_changes.h"

namespace platform::os {
namespace {

constexpr std::string_view kTemporarySuffix = ".tmp-";
constexpr std::size_t kRandomLetters = 6;  // the XXXXXX of mkostemp

void FlushFolder(const std::filesystem::path& folder) {
  int handle = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  FlushFile(handle);
  close(handle);
}

}  // namespace

ReplacementFile::ReplacementFile(const std::filesystem::path& path, std::string_view bytes, mode_t mode)
    : path_(path), temporary_(path.string() + std::string(kTemporarySuffix) + std::string(kRandomLetters, 'X')) {
  file_ = mkostemp(temporary_.data(), O_CLOEXEC | O_NOFOLLOW);
  if (file_ < 0) {
    error_ = errno;
    temporary_.clear();
    return;
  }
  error_ = fchmod(file_, mode) == 0 ? 0 : errno;
  if (error_ == 0) error_ = WriteAll(file_, bytes);
  if (error_ == 0 && FlushFile(file_) != 0) error_ = errno;
}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : path_(std::move(other.path_)),
      temporary_(std::exchange(other.temporary_, {})),
      file_(std::exchange(other.file_, -1)),
      error_(other.error_) {}

ReplacementFile::~ReplacementFile() {
  if (file_ >= 0) close(file_);
  if (!temporary_.empty()) unlink(temporary_.c_str());
}

int WriteAll(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(file, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write that takes nothing would be tried for ever: the disk is full.
    if (written == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

int ReplacementFile::PutInPlace(FileIdentity* written) {
  if (error_ != 0) return error_;
  if (rename(temporary_.c_str(), path_.c_str()) != 0) return errno;
  temporary_.clear();
  // The new file is in place; flushing the folder makes the rename itself survive a power cut.
  FlushFolder(path_.parent_path());
  NoteFileReplaced(path_);
  struct stat status {};
  if (written && fstat(file_, &status) == 0) *written = IdentityOf(status);
  return 0;
}

int ReplaceFile(const std::filesystem::path& path, std::string_view bytes, mode_t mode, FileIdentity* written) {
  ReplacementFile replacement(path, bytes, mode);
  return replacement.PutInPlace(written);
}

void RemoveLeftoverTemporaryFiles(const std::filesystem::path& path) {
  std::string prefix = path.filename().string() + std::string(kTemporarySuffix);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), error)) {
    std::string name = entry.path().filename().string();
    if (name.size() == prefix.size() + kRandomLetters && name.starts_with(prefix)) unlink(entry.path().c_str());
  }
}

mode_t DocumentMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace platform::os
