// How a service of the device starts, natively a process and in the page a task of the page.
#pragma once

#include <optional>
#include <string>

#include "device/module_file.h"
#include "os/file_lock.h"

namespace platform::device {

// The lock every program of the device shares, in its run-time folder, reached through the
// folder's handle; nothing when it cannot be opened.
std::optional<os::FileLock> LockPrograms(os::FileLock::Mode mode);

// Starts the service whose file (in Windows/) is `executable`; true once it is ready.
bool StartService(const OpenedFile& executable, const std::string& serviceName);

// In the page: what starts a service as a task, set by the start-up code that links the
// services in. Without one no service starts.
using ServiceStarter = bool (*)(const std::string& serviceName);
void SetServiceStarter(ServiceStarter starter);

}  // namespace platform::device
