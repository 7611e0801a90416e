// Natively a service is a process of its own: started by fork and fexecve of its file, it says on
// a pipe when it is ready, and it ends once the device's programs have.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "device/device.h"
#include "device/device_services.h"
#include "device/service_process.h"

namespace platform::device {
namespace {

constexpr int kReadyDescriptor = 3;
constexpr int kReadyPatienceMilliseconds = 10000;

// Only async-signal-safe calls between fork and exec: the program may have other threads.
[[noreturn]] void RunServiceChild(int executable, char* const* arguments, int readyWrite, int logFolder,
                                  const char* logFile) {
  // The grandchild runs the service, so that no program has to reap it.
  if (fork() != 0) _exit(0);
  setsid();
  // Above the descriptors set below, and closed by the exec itself.
  const int service = fcntl(executable, F_DUPFD_CLOEXEC, kReadyDescriptor + 1);
  if (readyWrite == kReadyDescriptor)
    fcntl(kReadyDescriptor, F_SETFD, 0);
  else
    dup2(readyWrite, kReadyDescriptor);
  const int nothing = open("/dev/null", O_RDWR);
  dup2(nothing, STDIN_FILENO);
  dup2(nothing, STDOUT_FILENO);
  // Not the program's standard error: the service outlives the program that started it.
  const int log = openat(logFolder, logFile, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW, 0600);
  dup2(log >= 0 ? log : nothing, STDERR_FILENO);
  if (service < 0) _exit(127);
  close_range(kReadyDescriptor + 1, static_cast<unsigned>(service) - 1, 0);
  close_range(static_cast<unsigned>(service) + 1, ~0u, 0);
  // The file checked and opened in the device's Windows/, whatever its name points to now.
  fexecve(service, arguments, environ);
  _exit(127);
}

}  // namespace

bool StartService(const OpenedFile& executable, const std::string& serviceName) {
  const std::string root = Root().string();
  const os::Descriptor logFolder = OpenRuntimeFolder("services");
  const std::string logFile = ServiceLogFile(serviceName).filename().string();
  const std::string readyDescriptor = std::to_string(kReadyDescriptor);
  std::string executableText = (SystemFolder() / executable.name).string();
  char* arguments[] = {executableText.data(), const_cast<char*>("--device"), const_cast<char*>(root.c_str()),
                       const_cast<char*>(kReadyDescriptorSwitch), const_cast<char*>(readyDescriptor.c_str()),
                       nullptr};
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child == 0) RunServiceChild(executable.descriptor.get(), arguments, ready[1], logFolder.get(), logFile.c_str());
  close(ready[1]);
  if (child > 0) waitpid(child, nullptr, 0);
  pollfd readable{ready[0], POLLIN, 0};
  char byte = 0;
  const bool said = child > 0 && poll(&readable, 1, kReadyPatienceMilliseconds) == 1 &&
                    read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  return said;
}


os::FileLock WaitUntilProgramsEnd() {
  for (;;) {
    if (auto alone = LockPrograms(os::FileLock::Mode::Exclusive))
      return std::move(*alone);
    sleep(1);
  }
}

void SayServiceReady(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], kReadyDescriptorSwitch) != 0) continue;
    const int descriptor = std::atoi(argv[i + 1]);
    if (descriptor <= STDERR_FILENO) return;
    const char ready = 'R';
    if (write(descriptor, &ready, 1) != 1)
      std::fprintf(stderr, "trellin: the program that started this service has gone\n");
    close(descriptor);
    return;
  }
}

}  // namespace platform::device
