// A phone service's way in: reads its device, makes it the device's one instance of itself, hands
// it the module table, runs its WinMain, and ends it once the last program of its device has gone.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "device/device.h"
#include "device/device_services.h"
#include "kernel/builtin_modules.h"
#include "module_services.h"
#include "platform/user.h"

// Defined by the service: where it receives the table.
extern "C" void TrellinModuleAttach(const TrellinModuleServices* services);

namespace {

int serviceArgumentCount = 0;
char** serviceArguments = nullptr;

const char* DeviceArgument(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--device") == 0) return argv[i + 1];
  return nullptr;
}

void SayReady() { platform::device::SayServiceReady(serviceArgumentCount, serviceArguments); }

// Held by the service while it does work that must not be cut off, and by its end, which never
// lets go: the process ends between two pieces of work, and none begins after.
std::mutex workMutex;

void BeginWork() { workMutex.lock(); }
void EndWork() { workMutex.unlock(); }

// The instance lock goes first: a program that comes while this process still exists must find
// no service and start a new one.
[[noreturn]] void EndWithPrograms(std::optional<platform::os::FileLock> instance) {
  auto programsGone = platform::device::WaitUntilProgramsEnd();
  workMutex.lock();
  instance.reset();
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  const char* device = DeviceArgument(argc, argv);
  if (device == nullptr) {
    std::fprintf(stderr, "usage: %s --device DIR [%s N]\n", argv[0], platform::device::kReadyDescriptorSwitch);
    return 2;
  }
  platform::device::SetRoot(device);
  auto instance = platform::device::ClaimService(program_invocation_short_name);
  if (!instance) return 0;
  serviceArgumentCount = argc;
  serviceArguments = argv;

  static TrellinModuleServices services = platform::kernel::ModuleServices();
  services.serviceReady = SayReady;
  services.beginWork = BeginWork;
  services.endWork = EndWork;
  TrellinModuleAttach(&services);
  std::thread(EndWithPrograms, std::move(instance)).detach();

  const int exitCode = WinMain(nullptr, nullptr, const_cast<LPWSTR>(u""), SW_HIDE);
  std::fflush(nullptr);
  std::_Exit(exitCode);
}
