// Files that appear whole or not at all, even on a full disk or when the writer is killed.
#include "os/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "os/descriptor.h"
#include "os/file_changes.h"
#include "os/folder_names.h"
#include "os/rename_without_replacing.h"

namespace platform::os {
namespace {

constexpr std::size_t kSuffixDigits = 16;
constexpr std::string_view kHexDigits = "0123456789abcdef";

std::string TemporaryPrefix(const std::string& name) { return "." + name + ".tmp-"; }

bool IsTemporaryOf(const std::string& file, const std::string& prefix) {
  return file.starts_with(prefix) && IsUnpredictableSuffix(std::string_view(file).substr(prefix.size()));
}

// Without `replace`, a file that stands already wins and is kept; the new one is dropped.
int RenameInFolder(int folder, const std::string& from, const std::string& to, bool replace) {
  if (replace) return renameat(folder, from.c_str(), folder, to.c_str()) == 0 ? 0 : errno;
  const int error = RenameWithoutReplacing(folder, from.c_str(), folder, to.c_str());
  if (error != EEXIST) return error;
  unlinkat(folder, from.c_str(), 0);
  return 0;
}

}  // namespace

ReplacementFile::ReplacementFile(int folder, const std::string& name, mode_t mode, const FileFiller& fill)
    : folder_(folder), name_(name), temporary_(TemporaryPrefix(name) + UnpredictableSuffix()) {
  Descriptor file(openat(folder, temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
  if (!file) {
    error_ = errno;
    temporary_.clear();
    return;
  }
  struct stat status {};
  // The mode asked for, whatever the umask: the service file must stay executable.
  error_ = fchmod(file.get(), mode) == 0 ? 0 : errno;
  if (error_ == 0) error_ = fill(file.get());
  if (error_ == 0 && FlushFile(file.get()) != 0) error_ = errno;
  if (error_ == 0 && fstat(file.get(), &status) != 0) error_ = errno;
  identity_ = IdentityOf(status);
  // Closed before the rename: a file still open for writing cannot be executed ("Text file busy").
  if (close(file.Release()) != 0 && error_ == 0) error_ = errno;
}

ReplacementFile::ReplacementFile(int folder, const std::string& name, std::string_view bytes, mode_t mode)
    : ReplacementFile(folder, name, mode, [bytes](int file) { return WriteAll(file, bytes); }) {}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : folder_(other.folder_),
      name_(std::move(other.name_)),
      temporary_(std::exchange(other.temporary_, {})),
      identity_(other.identity_),
      error_(other.error_) {}

ReplacementFile::~ReplacementFile() {
  if (!temporary_.empty()) unlinkat(folder_, temporary_.c_str(), 0);
}

int ReplacementFile::PutInPlace(bool replace, FileIdentity* written) {
  if (error_ != 0) return error_;
  if (int error = RenameInFolder(folder_, temporary_, name_, replace)) return error;
  temporary_.clear();
  // The new file is in place; flushing the folder makes the rename itself survive a power cut.
  FlushFile(folder_);
  NoteFileReplaced(name_);
  // The rename changed the file's status time: its identity is taken again, if it is still ours.
  struct stat status {};
  if (written && fstatat(folder_, name_.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
      static_cast<std::uint64_t>(status.st_ino) == identity_.inode &&
      static_cast<std::uint64_t>(status.st_dev) == identity_.device)
    *written = IdentityOf(status);
  return 0;
}

int PlaceWholeFile(int folder, const std::string& name, std::string_view bytes, mode_t mode, bool replace) {
  ReplacementFile replacement(folder, name, bytes, mode);
  return replacement.PutInPlace(replace);
}

int ReplaceFile(const std::filesystem::path& path, std::string_view bytes, mode_t mode, FileIdentity* written) {
  const std::filesystem::path parent = path.parent_path();
  const Descriptor folder(open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder) return errno;
  ReplacementFile replacement(folder.get(), path.filename().string(), bytes, mode);
  return replacement.PutInPlace(true, written);
}

void RemoveUnfinishedFiles(int folder, const std::string& name) {
  const std::string prefix = TemporaryPrefix(name);
  for (const std::string& file : NamesInFolder(folder))
    if (IsTemporaryOf(file, prefix)) unlinkat(folder, file.c_str(), 0);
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

std::string UnpredictableSuffix() {
  std::uint64_t bits = 0;
  if (getentropy(&bits, sizeof bits) != 0) bits ^= static_cast<std::uint64_t>(getpid());
  std::string out(kSuffixDigits, '0');
  for (auto& c : out) {
    c = kHexDigits[bits & 0xF];
    bits >>= 4;
  }
  return out;
}

bool IsUnpredictableSuffix(std::string_view text) {
  return text.size() == kSuffixDigits && text.find_first_not_of(kHexDigits) == std::string_view::npos;
}

mode_t DocumentMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace platform::os
