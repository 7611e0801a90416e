// Replaces a file so that a crash at any instant leaves either the old file or the new one.
#include "registry/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace platform::registry {
namespace {

constexpr std::string_view kTemporarySuffix = ".tmp-";

// The six X's must stay last, because mkostemp overwrites them in place. The name extends the
// target's own path, which keeps both in one folder for the rename.
std::string TemporaryPattern(const std::filesystem::path& path) {
  return path.string() + std::string(kTemporarySuffix) + "XXXXXX";
}

int WriteAll(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(file, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write may take only part of the bytes; the next round goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// Failures are ignored here: the rename has already happened by the time this runs. An empty
// folder means a bare file name, hence ".".
void FlushFolder(const std::filesystem::path& folder) {
  int handle = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  fsync(handle);
  close(handle);
}

}  // namespace

int ReplaceFile(const std::filesystem::path& path, std::string_view bytes, mode_t mode, FileIdentity* written) {
  std::string temporary = TemporaryPattern(path);
  int file = mkostemp(temporary.data(), O_CLOEXEC);
  if (file < 0) return errno;
  // From here each step runs only if those before it succeeded, so `error` keeps the first
  // failure, out of reach of later changes to errno.
  int error = fchmod(file, mode) == 0 ? 0 : errno;
  if (error == 0) error = WriteAll(file, bytes);
  // The contents must reach the disk before the rename, or a crash could leave the new name on
  // incomplete data.
  if (error == 0 && fsync(file) != 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    close(file);
    unlink(temporary.c_str());
    return error;
  }
  // The new file is in place; flushing the folder makes the rename itself survive a power cut.
  FlushFolder(path.parent_path());
  struct stat status {};
  // Asked of the open file rather than the path, which another writer may have replaced by now.
  if (written && fstat(file, &status) == 0) *written = IdentityOf(status);
  close(file);
  return 0;
}

void RemoveLeftoverTemporaryFiles(const std::filesystem::path& path) {
  std::string prefix = path.filename().string() + std::string(kTemporarySuffix);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), error)) {
    std::string name = entry.path().filename().string();
    // Six is the length of the part mkostemp fills in; other files that merely share the prefix
    // are kept.
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix)) unlink(entry.path().c_str());
  }
}

}  // namespace platform::registry
