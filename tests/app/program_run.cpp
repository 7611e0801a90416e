// Runs a program as a process of its own and collects its exit code and what it wrote.
#include "program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "temporary_device.h"

namespace app_tests {
namespace {

// Only a program that has hung runs this long; the guard keeps a test from hanging with it.
constexpr auto HUNG_PROGRAM = std::chrono::seconds(120);
constexpr int HUNG_EXIT_CODE = 124;

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

RunningProgram::RunningProgram(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder) {
  static std::atomic<int> serial{0};
  const std::string name = "run-" + std::to_string(++serial);
  outputFile_ = workingFolder / (name + ".out");
  errorsFile_ = workingFolder / (name + ".err");
  std::vector<std::string> words = arguments;
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  process_ = fork();
  if (process_ < 0) throw std::runtime_error("fork failed");
  if (process_ == 0) {
    const int output = open(outputFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int errors = open(errorsFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (output < 0 || errors < 0 || dup2(output, STDOUT_FILENO) < 0 || dup2(errors, STDERR_FILENO) < 0 ||
        chdir(workingFolder.c_str()) != 0)
      _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
}

RunningProgram::~RunningProgram() {
  if (process_ > 0) {
    kill(process_, SIGKILL);
    waitpid(process_, nullptr, 0);
  }
}

bool RunningProgram::HasEnded() const {
  siginfo_t ended{};
  return waitid(P_PID, static_cast<id_t>(process_), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid != 0;
}

Ended RunningProgram::Wait() {
  const auto giveUp = std::chrono::steady_clock::now() + HUNG_PROGRAM;
  while (!HasEnded() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const bool hung = !HasEnded();
  if (hung) kill(process_, SIGKILL);
  int status = 0;
  waitpid(process_, &status, 0);
  process_ = -1;
  Ended ended{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadWhole(outputFile_),
              ReadWhole(errorsFile_)};
  if (hung) {
    ended.exitCode = HUNG_EXIT_CODE;
    ended.errors += "\n(the test ended the program: it had hung)";
  }
  return ended;
}

Ended RunToEnd(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder) {
  RunningProgram program(arguments, workingFolder);
  return program.Wait();
}

std::filesystem::path BuiltProgram(const std::string& name) { return testing_support::BuildFolder() / "bin" / name; }

std::filesystem::path BuiltTestProgram(const std::string& name) {
  return testing_support::BuildFolder() / "tests" / name;
}

std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream input(text);
  for (std::string line; std::getline(input, line);)
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

}  // namespace app_tests
