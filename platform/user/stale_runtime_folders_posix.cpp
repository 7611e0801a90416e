// Run-time folders left by devices that have been removed: each start clears them away.
#include "user/stale_runtime_folders.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "device/device.h"
#include "os/file_lock.h"
#include "user/start_up_lock.h"

namespace platform::user {
namespace {

namespace fs = std::filesystem;

bool IsOwnFolder(const fs::path& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == getuid();
}

bool IsGone(const fs::path& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) != 0 && errno == ENOENT;
}

// Every lock a process of the device holds while it uses the folder, taken so that none can
// begin to use it while it goes; nothing when one of them is held.
std::optional<std::vector<os::FileLock>> HoldEveryLock(const fs::path& folder) {
  std::vector<os::FileLock> locks;
  auto startUp = TryHoldStartUp(folder);
  if (!startUp) return std::nullopt;
  locks.push_back(std::move(*startUp));
  std::vector<fs::path> others{folder / "programs.lock"};
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder / "services", error))
    if (entry.path().extension() == ".lock") others.push_back(entry.path());
  for (const fs::path& path : others) {
    auto lock = os::FileLock::TryAcquire(path, os::FileLock::Mode::Exclusive);
    if (!lock) return std::nullopt;
    locks.push_back(std::move(*lock));
  }
  return locks;
}

constexpr const char* kRemovingPrefix = ".removing-";

// The process whose name a folder being removed carries is gone: a start killed while removing
// it left it, and no process can be using it since it was moved away under every lock.
bool IsLeftBeingRemoved(const fs::path& folder) {
  const std::string name = folder.filename().string();
  const std::size_t dash = name.rfind('-');
  if (name.rfind(kRemovingPrefix, 0) != 0 || dash == std::string::npos || dash + 1 == name.size()) return false;
  pid_t remover = 0;
  for (std::size_t k = dash + 1; k < name.size(); ++k) {
    if (name[k] < '0' || name[k] > '9' || remover > 100000000) return false;
    remover = remover * 10 + (name[k] - '0');
  }
  return remover > 0 && kill(remover, 0) != 0 && errno == ESRCH && IsOwnFolder(folder);
}

void RemoveIfStale(const fs::path& folder) {
  if (IsLeftBeingRemoved(folder)) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return;
  }
  if (!IsOwnFolder(folder)) return;
  const auto device = DeviceOfRuntimeFolder(folder);
  if (!device || !IsGone(*device)) return;
  const auto locks = HoldEveryLock(folder);
  // Looked at again under the locks: the device may have been made again meanwhile.
  if (!locks || !IsGone(*device)) return;
  // Moved away first, so that a start that comes next makes a fresh folder, never a half-removed one.
  const fs::path doomed =
      folder.parent_path() / (kRemovingPrefix + folder.filename().string() + "-" + std::to_string(getpid()));
  std::error_code error;
  fs::rename(folder, doomed, error);
  if (!error) fs::remove_all(doomed, error);
  if (error) std::fprintf(stderr, "trellin: cannot remove the unused run-time folder %s\n", folder.c_str());
}

}  // namespace

void RemoveRuntimeFoldersOfRemovedDevices() {
  try {
    const fs::path own = device::RuntimeFolder();
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(own.parent_path(), error))
      if (entry.path() != own) RemoveIfStale(entry.path());
  } catch (const std::exception&) {
    // Tidying only: a folder that cannot be looked at now is left for another start.
  }
}

}  // namespace platform::user
