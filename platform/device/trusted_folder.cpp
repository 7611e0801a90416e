// Folders reached one component at a time, never through a link another user could have made or
// swapped, each checked so that no other user could have made, swapped or written into it.
#include "device/trusted_folder.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::device {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr mode_t kPrivateFolderMode = 0700;
// As many links as the kernel itself follows on one path before it answers ELOOP.
constexpr int kMostLinks = 40;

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

struct stat StatusOf(int fd, const std::filesystem::path& folder) {
  struct stat status {};
  if (fstat(fd, &status) != 0) Refuse(folder, std::strerror(errno));
  return status;
}

// The next folder below `parent`, made first when it is missing and `make` asks for it.
os::Descriptor OpenBelow(int parent, const std::string& name, const std::filesystem::path& folder, bool make) {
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

// What the link `name` in the folder open as `parent` names, when this user or root made it.
std::string FollowedLink(int parent, const std::string& name, const std::filesystem::path& link) {
  struct stat status {};
  if (fstatat(parent, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(status.st_mode))
    Refuse(link, "it changed while it was looked at");
  if (!OwnedByUserOrRoot(status)) Refuse(link, "it is a link another user made");
  char target[PATH_MAX];
  const ssize_t length = readlinkat(parent, name.c_str(), target, sizeof target);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) Refuse(link, "its link cannot be read");
  return std::string(target, static_cast<std::size_t>(length));
}

bool IsLinkIn(int parent, const std::string& name) {
  struct stat status {};
  return fstatat(parent, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode);
}

void PutInFront(std::deque<std::string>& names, const std::filesystem::path& path) {
  std::deque<std::string> front;
  for (const auto& name : path.relative_path()) front.push_back(name.string());
  names.insert(names.begin(), front.begin(), front.end());
}

// The folders reached so far, each open and checked: ".." goes back to the one before, as it does
// on a path whose links have been followed.
struct Walk {
  std::vector<os::Descriptor> folders;
  std::vector<std::filesystem::path> paths;

  void Restart() {
    folders.clear();
    paths.clear();
    folders.emplace_back(open("/", kFolderFlags));
    if (!folders.back()) throw std::runtime_error("cannot open the folder /");
    paths.emplace_back("/");
  }
  int current() const { return folders.back().get(); }
  const std::filesystem::path& reached() const { return paths.back(); }
};

// Opens each folder of the path from "/" down and leaves the last one open in `walk`.
void WalkTo(const std::filesystem::path& folder, bool make, Walk& walk) {
  std::deque<std::string> names;
  PutInFront(names, std::filesystem::absolute(folder));
  walk.Restart();
  int linksFollowed = 0;
  while (!names.empty()) {
    const std::string name = names.front();
    names.pop_front();
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (walk.folders.size() > 1) {
        walk.folders.pop_back();
        walk.paths.pop_back();
      }
      continue;
    }
    CheckOnTheWay(walk.reached(), StatusOf(walk.current(), walk.reached()));
    const std::filesystem::path next = walk.reached() / name;
    if (IsLinkIn(walk.current(), name)) {
      if (++linksFollowed > kMostLinks) Refuse(next, "its path holds too many links");
      const std::filesystem::path target = FollowedLink(walk.current(), name, next);
      PutInFront(names, target);
      if (target.is_absolute()) walk.Restart();
      continue;
    }
    walk.folders.push_back(OpenBelow(walk.current(), name, next, make));
    walk.paths.push_back(next);
  }
}

}  // namespace

os::Descriptor OpenTrustedFolder(const std::filesystem::path& folder, bool make) {
  Walk walk;
  WalkTo(folder, make, walk);
  CheckLast(walk.reached(), StatusOf(walk.current(), walk.reached()));
  return std::move(walk.folders.back());
}

os::Descriptor OpenSharedFolder(const std::filesystem::path& folder) {
  Walk walk;
  WalkTo(folder, false, walk);
  CheckOnTheWay(walk.reached(), StatusOf(walk.current(), walk.reached()));
  return std::move(walk.folders.back());
}

os::Descriptor OpenTrustedFolderIn(int parent, const std::string& name, const std::filesystem::path& shownAs,
                                   bool make) {
  os::Descriptor folder = OpenBelow(parent, name, shownAs, make);
  CheckLast(shownAs, StatusOf(folder.get(), shownAs));
  return folder;
}

bool IsTrustedFile(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && OwnedByUserOrRoot(status) &&
         !WritableByOthers(status);
}

}  // namespace platform::device
