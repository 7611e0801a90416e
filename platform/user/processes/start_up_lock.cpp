// One program of a device starts at a time, so that a second start sees the first's window.
#include "user/processes/start_up_lock.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "device/device.h"
#include "os/descriptor.h"
#include "os/output_lines.h"
#include "os/private_file.h"

namespace platform::user {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStartUpLockName = "start-up.lock";
// How often a waiting start looks again: flock has no bounded wait of its own.
constexpr auto kRetryInterval = std::chrono::milliseconds(10);

std::mutex startUpMutex;
std::optional<os::FileLock> heldStartUp;

// Whether the lock is still on the file its path names: a run-time folder removed while this
// process waited leaves it holding a lock that no other start would see.
bool StillNamed(const os::FileLock& lock, const fs::path& path) {
  struct stat held {}, named {};
  return fstat(lock.FileDescriptor(), &held) == 0 && stat(path.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// The start-up lock of this device's run-time folder, taken through the folder's handle.
std::optional<os::FileLock> TryHoldOwn() {
  const os::Descriptor folder = device::OpenRuntimeFolder();
  auto lock = os::FileLock::TryAcquire(folder.get(), kStartUpLockName, os::FileLock::Mode::Exclusive);
  if (lock && !StillNamed(*lock, device::RuntimeFolder() / kStartUpLockName)) return std::nullopt;
  return lock;
}

void RecordDevice(const os::FileLock& lock) {
  const std::string device = device::Root().string();
  if (ftruncate(lock.FileDescriptor(), 0) != 0 ||
      pwrite(lock.FileDescriptor(), device.data(), device.size(), 0) != static_cast<ssize_t>(device.size()))
    os::WriteErrorLine({"trellin: cannot record the device in its start-up lock"});
}

}  // namespace

void BeginStartUp() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartUpPatienceMilliseconds);
  try {
    for (;;) {
      // The folder is looked up again each time: another start may have removed it as unused.
      if (auto lock = TryHoldOwn()) {
        RecordDevice(*lock);
        std::lock_guard guard(startUpMutex);
        heldStartUp = std::move(lock);
        return;
      }
      if (std::chrono::steady_clock::now() >= deadline) break;
      std::this_thread::sleep_for(kRetryInterval);
    }
    os::WriteErrorLine({"trellin: another start of this device has not opened its window in ",
                        std::to_string(kStartUpPatienceMilliseconds / 1000), " seconds; starting anyway"});
  } catch (const std::exception& error) {
    // As without the device's other shared objects, the program still runs, only unguarded.
    os::WriteErrorLine({"trellin: this start is not kept apart from others of the device: ", error.what()});
  }
}

void EndStartUp() {
  std::lock_guard guard(startUpMutex);
  heldStartUp.reset();
}

std::optional<os::FileLock> TryHoldStartUp(int runtimeFolder) {
  return os::FileLock::TryAcquire(runtimeFolder, kStartUpLockName, os::FileLock::Mode::Exclusive);
}

std::optional<fs::path> DeviceOfRuntimeFolder(int runtimeFolder) {
  auto text = os::ReadPrivateFile(runtimeFolder, kStartUpLockName, PATH_MAX);
  if (!text || text->empty() || text->front() != '/') return std::nullopt;
  return fs::path(*text);
}

}  // namespace platform::user
