// The phone's services: processes (tasks, in the page) that run while programs of their device run.
#include "device/device_services.h"

#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <stdexcept>

#include "device/device.h"
#include "device/module_file.h"
#include "device/service_process.h"
#include "os/utf.h"

namespace platform::device {

std::optional<os::FileLock> LockPrograms(os::FileLock::Mode mode) {
  return os::FileLock::Acquire(OpenRuntimeFolder().get(), "programs.lock", mode);
}

namespace {

constexpr const char* kServicesFolder = "services";

std::mutex joinMutex;
std::optional<os::FileLock> programLock;  // held for the life of the program

std::optional<os::FileLock> TryLockInstance(const std::string& serviceName) {
  return os::FileLock::TryAcquire(OpenRuntimeFolder(kServicesFolder).get(), serviceName + ".lock",
                                  os::FileLock::Mode::Exclusive);
}

}  // namespace

const std::vector<std::string>& ServiceFileNames() {
  static const std::vector<std::string> names = {"HTCSensorService.exe"};
  return names;
}

void JoinDevice() {
  std::lock_guard lock(joinMutex);
  if (programLock) return;
  try {
    programLock = LockPrograms(os::FileLock::Mode::Shared);
    if (!programLock) {
      std::fprintf(stderr, "trellin: cannot count this program among the device's programs\n");
      return;
    }
    const auto system = OpenSystemFolder();
    for (const auto& name : ServiceFileNames()) {
      auto executable = OpenFileInFolder(system.get(), os::ToUtf16(name));
      if (!executable) continue;
      // One program at a time decides whether a service must start, and waits until it is ready.
      auto starting =
          os::FileLock::Acquire(OpenRuntimeFolder(kServicesFolder).get(), "start.lock", os::FileLock::Mode::Exclusive);
      if (ServiceRuns(name)) continue;
      if (!StartService(*executable, name))
        std::fprintf(stderr, "trellin: the service %s did not start (see %s)\n",
                     (SystemFolder() / executable->name).c_str(), ServiceLogFile(name).c_str());
    }
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "trellin: the device's services cannot be started: %s\n", error.what());
  }
}

std::optional<os::FileLock> ClaimService(const std::string& serviceName) {
  auto instance = TryLockInstance(serviceName);
  if (instance) {
    // The holder's process number, for a person (or a test) looking at the device.
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(instance->FileDescriptor(), 0) != 0 ||
        pwrite(instance->FileDescriptor(), pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
      std::fprintf(stderr, "trellin: cannot record the service %s's process number\n", serviceName.c_str());
  }
  return instance;
}

std::filesystem::path ServiceLogFile(const std::string& serviceName) {
  return RuntimeFolder() / kServicesFolder / (serviceName + ".log");
}

bool ServiceRuns(const std::string& serviceName) {
  return !TryLockInstance(serviceName);
}

}  // namespace platform::device
