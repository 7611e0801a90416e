// Runs the program as a person would from a shell: trellin --headless --script FILE --device DIR.
#include "program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "temporary_device.h"

namespace stress {

std::filesystem::path ProgramPath() { return testing_support::BuildFolder() / "bin" / "trellin"; }

RunningProgram::RunningProgram(const std::filesystem::path& program, const std::filesystem::path& script,
                               const std::filesystem::path& device, const std::filesystem::path& errorsFile,
                               const std::vector<std::string>& runner)
    : errorsFile_(errorsFile) {
  std::vector<std::string> words = runner;
  for (const std::string& word :
       {program.string(), std::string("--headless"), std::string("--script"), script.string(), std::string("--device"), device.string()})
    words.push_back(word);
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  process_ = fork();
  if (process_ < 0) throw std::runtime_error("fork failed");
  if (process_ == 0) {
    const int errors = open(errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int nothing = open("/dev/null", O_RDWR);
    if (errors < 0 || nothing < 0) _exit(126);
    dup2(nothing, STDIN_FILENO);
    dup2(nothing, STDOUT_FILENO);
    dup2(errors, STDERR_FILENO);
    execvp(arguments[0], arguments.data());
    _exit(127);
  }
}

RunningProgram::~RunningProgram() {
  if (process_ > 0) {
    kill(process_, SIGKILL);
    waitpid(process_, nullptr, 0);
  }
}

void RunningProgram::Kill() {
  if (process_ > 0) kill(process_, SIGKILL);
}

Finished RunningProgram::Wait() {
  Finished finished;
  int status = 0;
  while (waitpid(process_, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  process_ = -1;
  if (WIFEXITED(status)) finished.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) finished.signal = WTERMSIG(status);
  std::ifstream errors(errorsFile_, std::ios::binary);
  finished.errors.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
  return finished;
}

Finished RunProgram(const std::filesystem::path& script, const std::filesystem::path& device,
                    const std::filesystem::path& program) {
  RunningProgram running(program, script, device, script.string() + ".errors");
  return running.Wait();
}

bool HasMemoryErrorReport(const std::string& errors) {
  for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "Invalid read", "Invalid write",
                             "uninitialised value", "Conditional jump"})
    if (errors.find(report) != std::string::npos) return true;
  return false;
}

std::filesystem::path WriteTextFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

pid_t SensorServiceOf(const std::filesystem::path& device) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // Read plainly: a process may end while it is looked at.
    std::string line;
    const int file = open((entry.path() / "cmdline").c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) continue;
    char buffer[4096];
    for (ssize_t got; (got = read(file, buffer, sizeof buffer)) > 0;) line.append(buffer, static_cast<std::size_t>(got));
    close(file);
    // The service is started as "HTCSensorService.exe --device DIR".
    if (line.find("HTCSensorService.exe") != std::string::npos &&
        line.find(std::string("--device") + '\0' + device.string() + '\0') != std::string::npos)
      return static_cast<pid_t>(std::stol(name));
  }
  return -1;
}

}  // namespace stress
