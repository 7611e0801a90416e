// Files that appear whole or not at all, even on a full disk or when the writer is killed.
#include "device/whole_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "device/trusted_folder.h"
#include "os/atomic_file.h"
#include "os/descriptor.h"
#include "os/file_changes.h"
#include "os/rename_without_replacing.h"

namespace platform::device {
namespace {

std::string TemporaryPrefix(const std::string& name) { return "." + name + ".tmp-"; }

std::error_code LastError() { return {errno, std::generic_category()}; }

// Without `replace`, a file that stands already wins and is kept; the new one is dropped.
bool RenameInFolder(int folder, const std::string& from, const std::string& to, bool replace) {
  if (replace) return renameat(folder, from.c_str(), folder, to.c_str()) == 0;
  errno = os::RenameWithoutReplacing(folder, from.c_str(), folder, to.c_str());
  if (errno == 0) return true;
  if (errno != EEXIST) return false;
  unlinkat(folder, from.c_str(), 0);
  return true;
}

bool Rename(int folder, const std::string& from, const std::string& to, bool replace) {
  if (!RenameInFolder(folder, from, to, replace)) return false;
  os::NoteFileReplaced(to);
  return true;
}

}  // namespace

std::string UnpredictableSuffix() {
  std::uint64_t bits = 0;
  if (getentropy(&bits, sizeof bits) != 0) bits ^= static_cast<std::uint64_t>(getpid());
  static const char digits[] = "0123456789abcdef";
  std::string out(16, '0');
  for (auto& c : out) {
    c = digits[bits & 0xF];
    bits >>= 4;
  }
  return out;
}

void RemoveUnfinishedFiles(int folder, const std::string& name) {
  const std::string prefix = TemporaryPrefix(name);
  for (const auto& file : NamesInFolder(folder))
    if (file.starts_with(prefix)) unlinkat(folder, file.c_str(), 0);
}

bool WriteBytes(int fd, std::string_view bytes) {
  errno = os::WriteAll(fd, bytes);
  return errno == 0;
}

std::error_code PlaceWholeFile(int folder, const std::string& name, mode_t mode, bool replace,
                               const std::function<bool(int fd)>& write) {
  const std::string temporary = TemporaryPrefix(name) + UnpredictableSuffix();
  os::Descriptor file(openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
  if (!file) return LastError();
  // The mode asked for, whatever the umask: the service file must stay executable.
  const bool whole = fchmod(file.get(), mode) == 0 && write(file.get()) && os::FlushFile(file.get()) == 0;
  std::error_code problem = whole ? std::error_code() : LastError();
  // Closed before the rename: a file still open for writing cannot be executed ("Text file busy").
  if (close(file.Release()) != 0 && !problem) problem = LastError();
  if (!problem && !Rename(folder, temporary, name, replace)) problem = LastError();
  if (problem) unlinkat(folder, temporary.c_str(), 0);
  return problem;
}

}  // namespace platform::device
