// How a service of the device starts, natively a process and in the page a task of the page.
#pragma once

#include <filesystem>
#include <string>

#include "device/module_file.h"

namespace platform::device {

// The run-time folder's services/ folder, and the lock every program of the device shares.
std::filesystem::path ServicesFolder();
std::filesystem::path ProgramsLockFile();

// Starts the service whose file (in Windows/) is `executable`; true once it is ready.
bool StartService(const OpenedFile& executable, const std::string& serviceName);

// In the page: what starts a service as a task, set by the start-up code that links the
// services in. Without one no service starts.
using ServiceStarter = bool (*)(const std::string& serviceName);
void SetServiceStarter(ServiceStarter starter);

}  // namespace platform::device
