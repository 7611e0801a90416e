// The phone's services: separate processes that run while programs of their device run. Each
// program joins its device as it starts, which starts the services whose file stands in
// Windows/ and do not run yet; a service ends once the last program has gone.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "os/file_lock.h"

namespace platform::device {

// The file names, in Windows/, of the services a phone may have.
const std::vector<std::string>& ServiceFileNames();

// Counts this process among the device's programs for the rest of its life, then starts the
// services that are not running, each ready (its named objects made) before this returns. A
// service that does not start is named on standard error; the program goes on.
void JoinDevice();

// For a service: the lock that makes it the device's one instance of `serviceName`, held for the
// service's life; nothing when another instance holds it.
std::optional<os::FileLock> ClaimService(const std::string& serviceName);

// For a service: returns once no program of the device runs, with a lock that keeps new programs
// waiting until the service, having let go of its instance lock first, has ended.
os::FileLock WaitUntilProgramsEnd();

// Where a service started by a program writes its complaints.
std::filesystem::path ServiceLogFile(const std::string& serviceName);

// Whether an instance of the service runs on the device now.
bool ServiceRuns(const std::string& serviceName);

// The command-line switch by which a service is told the descriptor on which to say it is ready.
inline constexpr const char* kReadyDescriptorSwitch = "--ready-fd";

// For a service, once it is ready: tells the program that started it (if any) so.
void SayServiceReady(int argc, char** argv);

}  // namespace platform::device
