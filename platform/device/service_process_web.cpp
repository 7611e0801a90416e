// In the page a service is a task of the page, which the start-up code starts.
#include "device/service_process.h"

namespace platform::device {
namespace {

ServiceStarter serviceStarter = nullptr;

}  // namespace

void SetServiceStarter(ServiceStarter starter) { serviceStarter = starter; }

bool StartService(const OpenedFile&, const std::string& serviceName) {
  return serviceStarter != nullptr && serviceStarter(serviceName);
}

}  // namespace platform::device
