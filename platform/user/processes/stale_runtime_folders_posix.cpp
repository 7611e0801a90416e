// Run-time folders left by devices that have been removed: each start clears them away. Only a
// folder the runtime made and marked is ever taken, and each is reached through its parent's
// handle without following a link, so no one can point the clearing at a folder of their choice.
#include "user/processes/stale_runtime_folders.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "device/device.h"
#include "device/trusted_folder.h"
#include "os/descriptor.h"
#include "os/file_lock.h"
#include "os/folder_names.h"
#include "user/processes/start_up_lock.h"

namespace platform::user {
namespace {

namespace fs = std::filesystem;

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// A folder of this user that holds the runtime's mark, a file of this user's.
bool IsMarkedOwnFolder(int folder) {
  struct stat status {}, mark {};
  return fstat(folder, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == getuid() &&
         fstatat(folder, device::kRuntimeFolderMark, &mark, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(mark.st_mode) &&
         mark.st_uid == getuid();
}

bool IsGone(const fs::path& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) != 0 && errno == ENOENT;
}

// Every lock a process of the device holds while it uses the folder, taken so that none can
// begin to use it while it goes; nothing when one of them is held.
std::optional<std::vector<os::FileLock>> HoldEveryLock(int folder) {
  std::vector<os::FileLock> locks;
  auto startUp = TryHoldStartUp(folder);
  if (!startUp) return std::nullopt;
  locks.push_back(std::move(*startUp));
  auto programs = os::FileLock::TryAcquire(folder, "programs.lock", os::FileLock::Mode::Exclusive);
  if (!programs) return std::nullopt;
  locks.push_back(std::move(*programs));
  const os::Descriptor services(openat(folder, "services", kFolderFlags));
  if (!services) return locks;
  for (const std::string& name : os::NamesInFolder(services.get())) {
    if (!name.ends_with(".lock")) continue;
    auto lock = os::FileLock::TryAcquire(services.get(), name, os::FileLock::Mode::Exclusive);
    if (!lock) return std::nullopt;
    locks.push_back(std::move(*lock));
  }
  return locks;
}

constexpr const char* kRemovingPrefix = ".removing-";

// The process whose name a folder being removed carries is gone: a start killed while removing
// it left it, and no process can be using it since it was moved away under every lock.
bool IsLeftBeingRemoved(const std::string& name) {
  const std::size_t dash = name.rfind('-');
  if (name.rfind(kRemovingPrefix, 0) != 0 || dash == std::string::npos || dash + 1 == name.size()) return false;
  pid_t remover = 0;
  for (std::size_t k = dash + 1; k < name.size(); ++k) {
    if (name[k] < '0' || name[k] > '9' || remover > 100000000) return false;
    remover = remover * 10 + (name[k] - '0');
  }
  return remover > 0 && kill(remover, 0) != 0 && errno == ESRCH;
}

void RemoveIfStale(int parent, const fs::path& parentPath, const std::string& name) {
  const os::Descriptor folder(openat(parent, name.c_str(), kFolderFlags));
  if (!folder || !IsMarkedOwnFolder(folder.get())) return;
  std::error_code error;
  if (IsLeftBeingRemoved(name)) {
    fs::remove_all(parentPath / name, error);
    return;
  }
  const auto device = DeviceOfRuntimeFolder(folder.get());
  if (!device || !IsGone(*device)) return;
  const auto locks = HoldEveryLock(folder.get());
  // Looked at again under the locks: the device may have been made again meanwhile.
  if (!locks || !IsGone(*device)) return;
  // Moved away first, so that a start that comes next makes a fresh folder, never a half-removed one.
  const std::string doomed = kRemovingPrefix + name + "-" + std::to_string(getpid());
  if (renameat(parent, name.c_str(), parent, doomed.c_str()) == 0)
    fs::remove_all(parentPath / doomed, error);
  else
    error.assign(errno, std::generic_category());
  if (error) std::fprintf(stderr, "trellin: cannot remove the unused run-time folder %s\n", (parentPath / name).c_str());
}

}  // namespace

void RemoveRuntimeFoldersOfRemovedDevices() {
  try {
    const fs::path own = device::RuntimeFolder();
    const os::Descriptor parent = device::OpenSharedFolder(own.parent_path());
    for (const std::string& name : os::NamesInFolder(parent.get()))
      if (name != own.filename()) RemoveIfStale(parent.get(), own.parent_path(), name);
  } catch (const std::exception&) {
    // Tidying only: a folder that cannot be looked at now is left for another start.
  }
}

}  // namespace platform::user
