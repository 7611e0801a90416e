// Folders reached one component at a time, never through a link, each checked so that no other
// user could have made, swapped or written into it.
#include "device/trusted_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace platform::device {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr mode_t kPrivateFolderMode = 0700;

bool WritableByOthers(const struct stat& status) { return (status.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

bool OwnedByUserOrRoot(const struct stat& status) { return status.st_uid == getuid() || status.st_uid == 0; }

[[noreturn]] void Refuse(const std::filesystem::path& folder, const std::string& why) {
  throw std::runtime_error("refusing the folder " + folder.string() + ": " + why);
}

void CheckOnTheWay(const std::filesystem::path& folder, const struct stat& status) {
  if (!OwnedByUserOrRoot(status)) Refuse(folder, "it belongs to another user");
  const bool rootSticky = status.st_uid == 0 && (status.st_mode & S_ISVTX) != 0;
  if (WritableByOthers(status) && !rootSticky) Refuse(folder, "other users can write it");
}

void CheckLast(const std::filesystem::path& folder, const struct stat& status) {
  if (status.st_uid != getuid()) Refuse(folder, "it belongs to another user");
  if (WritableByOthers(status)) Refuse(folder, "other users can write it");
}

// The next folder below `parent`, made first when it is missing and `make` asks for it.
os::Descriptor OpenBelow(int parent, const std::filesystem::path& name, const std::filesystem::path& folder,
                         bool make) {
  int fd = openat(parent, name.c_str(), kFolderFlags);
  if (fd < 0 && errno == ENOENT && make) {
    if (mkdirat(parent, name.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST)
      throw std::runtime_error("cannot make the folder " + folder.string() + ": " + std::strerror(errno));
    fd = openat(parent, name.c_str(), kFolderFlags);
  }
  if (fd < 0) {
    if (errno == ELOOP || errno == ENOTDIR) Refuse(folder, "it is not a folder (or it is a link)");
    throw std::runtime_error("cannot open the folder " + folder.string() + ": " + std::strerror(errno));
  }
  return os::Descriptor(fd);
}

}  // namespace

os::Descriptor OpenTrustedFolder(const std::filesystem::path& folder, bool make) {
  // Links the user's own path holds are followed once here; every folder on the resolved path
  // is then checked as it is opened, so a link slipped in afterwards is refused.
  std::error_code error;
  auto resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(folder), error);
  if (error) resolved = std::filesystem::absolute(folder).lexically_normal();
  if (!resolved.is_absolute() || resolved.filename() == "..")
    Refuse(folder, "its path cannot be followed");
  os::Descriptor current(open("/", kFolderFlags));
  if (!current) throw std::runtime_error("cannot open the folder /");
  std::filesystem::path reached = "/";
  struct stat status {};
  for (const auto& name : resolved.relative_path()) {
    if (name.empty()) continue;
    if (fstat(current.get(), &status) != 0) Refuse(reached, std::strerror(errno));
    CheckOnTheWay(reached, status);
    reached /= name;
    current = OpenBelow(current.get(), name, reached, make);
  }
  if (fstat(current.get(), &status) != 0) Refuse(reached, std::strerror(errno));
  CheckLast(reached, status);
  return current;
}

std::vector<std::string> NamesInFolder(int folder) {
  std::vector<std::string> names;
  const int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return names;
  DIR* entries = fdopendir(listed);
  if (entries == nullptr) {
    close(listed);
    return names;
  }
  while (const dirent* entry = readdir(entries))
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names.emplace_back(entry->d_name);
  closedir(entries);
  return names;
}

bool IsTrustedFile(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && OwnedByUserOrRoot(status) &&
         !WritableByOthers(status);
}

}  // namespace platform::device
