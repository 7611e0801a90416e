// In the page a phone service is a task of the page: its code is linked in (the linked modules'
// table), and it starts where a program natively starts the service's process, as the device's
// first program joins it. It holds the device's instance lock of itself as a process would.
#include <optional>
#include <string>

#include "device/device_services.h"
#include "device/module_file.h"
#include "device/service_process.h"
#include "kernel/builtin_modules.h"
#include "linked_modules.h"
#include "module_services.h"
#include "os/file_lock.h"
#include "os/tasks.h"
#include "os/utf.h"
#include "platform/user.h"

namespace {

using ServiceMain = int(WINAPI*)(HINSTANCE, HINSTANCE, LPWSTR, int);

bool serviceReady = false;

void SayReady() { serviceReady = true; }
// A task is never cut off in the middle of its work: the page ends with the program.
void WorkGoesOn() {}

void* ExportOf(const TrellinLinkedModule& module, std::string_view name) {
  for (int i = 0; i < module.exportCount; ++i)
    if (module.exports[i].name == name) return module.exports[i].address;
  return nullptr;
}

void RunService(void* context) {
  reinterpret_cast<ServiceMain>(context)(nullptr, nullptr, const_cast<LPWSTR>(u""), SW_HIDE);
}

bool StartServiceTask(const std::string& serviceName) {
  for (int i = 0; i < trellinLinkedModuleCount; ++i) {
    const TrellinLinkedModule& module = trellinLinkedModules[i];
    if (!platform::device::SameFileName(platform::os::ToUtf16(module.fileName), platform::os::ToUtf16(serviceName)))
      continue;
    auto winMain = ExportOf(module, "WinMain");
    auto attach = reinterpret_cast<TrellinModuleAttachFunction>(ExportOf(module, TRELLIN_MODULE_ATTACH));
    if (winMain == nullptr) return false;
    static std::optional<platform::os::FileLock> instance;
    instance = platform::device::ClaimService(serviceName);
    if (!instance) return false;
    static TrellinModuleServices services = platform::kernel::ModuleServices();
    services.serviceReady = SayReady;
    services.beginWork = WorkGoesOn;
    services.endWork = WorkGoesOn;
    if (attach != nullptr) attach(&services);
    serviceReady = false;
    platform::os::StartTask(RunService, winMain);
    // The task runs until it first waits, by when a service has made its named objects.
    platform::os::LetTasksRun();
    return serviceReady;
  }
  return false;
}

[[maybe_unused]] const bool starterSet = (platform::device::SetServiceStarter(StartServiceTask), true);

}  // namespace
