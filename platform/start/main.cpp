// The executable's way in: reads the host options, prepares the device and the host, then calls
// the program's WinMain as a phone would and exits with what it returns.
#include <cstdio>
#include <exception>
#include <variant>

#include "device/device.h"
#include "device/device_services.h"
#include "device/provision.h"
#include "hosts/desktop_host.h"
#include "hosts/headless/headless_host.h"
#include "hosts/headless/script.h"
#include "os/output_lines.h"
#include "os/program_exit.h"
#include "os/tasks.h"
#include "platform/resources.h"
#include "platform/user.h"
#include "start/command_line.h"
#include "start/host_options.h"
#include "start/process_limits.h"
#include "user/processes/stale_runtime_folders.h"
#include "user/processes/start_up_lock.h"

namespace {

constexpr int kUsageExitCode = 2;
constexpr int kStartFailedExitCode = 1;

std::optional<platform::hosts::SessionRecording> Recording(const platform::start::HostOptions& options) {
  if (!options.record) return std::nullopt;
  return platform::hosts::SessionRecording{*options.record, PROGRAM_NAME, PROGRAM_VERSION};
}

std::unique_ptr<platform::hosts::Host> MakeHost(const platform::start::HostOptions& options) {
  if (!options.headless)
    return platform::hosts::CreateDesktopHost(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), options.zoom,
                                              Recording(options));
  auto script = platform::hosts::headless::LoadScript(*options.script);
  if (auto* problem = std::get_if<std::string>(&script)) {
    platform::os::WriteErrorLine({PROGRAM_NAME, ": ", *problem});
    return nullptr;
  }
  return platform::hosts::headless::CreateHeadlessHost(std::move(std::get<platform::hosts::headless::Script>(script)));
}

// One line naming the limit that ran out, then the end of a start that failed; any other error
// goes on to abort as before.
[[noreturn]] void EndForExhaustion(const std::exception& error) {
  const auto line = platform::start::ExhaustedLimit(error);
  if (!line) throw;
  platform::os::WriteErrorLine({PROGRAM_NAME, ": ", *line});
  platform::hosts::EndProcess(kStartFailedExitCode);
}

// The host, the device and the program, in that order; an exit code only for a start that failed.
int Run(const platform::start::HostOptions& options) {
  auto host = MakeHost(options);
  if (host == nullptr) return options.headless ? kUsageExitCode : kStartFailedExitCode;
  try {
    if (options.device) platform::device::SetRoot(*options.device);
    if (auto problem = platform::start::DevicePathProblem(platform::device::ChosenRootPath())) {
      platform::os::WriteErrorLine({PROGRAM_NAME, ": ", *problem});
      return kStartFailedExitCode;
    }
    platform::device::ProvisionDevice();
    // Held until the program's first window is published: a second start that comes at the
    // same instant waits, and its FindWindowW sees the first one's window.
    platform::user::BeginStartUp();
    platform::user::RemoveRuntimeFoldersOfRemovedDevices();
    platform::device::JoinDevice();
  } catch (const std::exception& error) {
    if (platform::start::ExhaustedLimit(error)) EndForExhaustion(error);
    platform::os::WriteErrorLine({PROGRAM_NAME, ": cannot prepare the device: ", error.what()});
    return kStartFailedExitCode;
  }
  platform::hosts::InstallHost(std::move(host));

  std::u16string commandLine = platform::start::ProgramCommandLine(options.programArguments);
  const int exitCode = WinMain(GetModuleHandleW(nullptr), nullptr, commandLine.data(), SW_SHOW);
  // What the program's last calls asked of the device's services is done before the page ends
  // (natively they are processes of their own and go on by themselves).
  platform::os::LetTasksRun();
  std::fflush(nullptr);
  platform::os::ExitProgram(exitCode);
}

}  // namespace

int main(int argc, char** argv) {
  platform::start::EndEscapedExhaustion(PROGRAM_NAME, kStartFailedExitCode);
  auto parsed = platform::start::ParseHostOptions(argc, argv);
  if (auto* problem = std::get_if<std::string>(&parsed)) {
    platform::os::WriteErrorLine({PROGRAM_NAME, ": ", *problem, "\nTry '", PROGRAM_NAME, " --help'."});
    return kUsageExitCode;
  }
  const auto& options = std::get<platform::start::HostOptions>(parsed);
  if (options.help) {
    platform::os::WriteOutput(platform::start::Usage(PROGRAM_NAME));
    return 0;
  }
  if (options.version) {
    platform::os::WriteOutput(PROGRAM_NAME " " PROGRAM_VERSION "\n");
    return 0;
  }
  if (auto problem = platform::start::EnsureOpenFiles()) {
    platform::os::WriteErrorLine({PROGRAM_NAME, ": ", *problem});
    return kStartFailedExitCode;
  }
  try {
    return Run(options);
  } catch (const std::exception& error) {
    EndForExhaustion(error);
  }
}
