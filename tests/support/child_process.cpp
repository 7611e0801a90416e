// Runs a program as a process of its own and collects its exit code and what it wrote.
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace testing_support {
namespace {

// Guards against a program that hangs, not measures of how fast it is.
constexpr auto HUNG_PROGRAM = std::chrono::seconds(120);
constexpr auto OUTPUT_PATIENCE = std::chrono::seconds(60);
constexpr auto POLL = std::chrono::milliseconds(5);
constexpr int HUNG_EXIT_CODE = 124;

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The test's environment with `extra` set over it, built before the fork so that the child
// only has to exec.
std::vector<std::string> ChildEnvironment(const ChildProcess::Environment& extra) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const bool replaced = std::any_of(extra.begin(), extra.end(), [&](const auto& variable) {
      return text.size() > variable.first.size() && text.compare(0, variable.first.size(), variable.first) == 0 &&
             text[variable.first.size()] == '=';
    });
    if (!replaced) entries.push_back(text);
  }
  for (const auto& [name, value] : extra) entries.push_back(name + "=" + value);
  return entries;
}

// The stacks of a hung program's threads, when gdb is there to read them, so that a hang seen
// once on a busy machine says where it was.
std::string StacksOf(pid_t process) {
  const std::string command = "gdb -p " + std::to_string(process) + " -batch -ex 'thread apply all bt' 2>/dev/null";
  FILE* gdb = popen(command.c_str(), "r");
  if (gdb == nullptr) return {};
  std::string stacks;
  char buffer[4096];
  for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, gdb)) > 0;) stacks.append(buffer, got);
  pclose(gdb);
  return stacks;
}

std::vector<char*> NullTerminated(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& outputFolder,
                           const Environment& environment, const std::filesystem::path& workingFolder) {
  static std::atomic<int> serial{0};
  const std::string name = std::filesystem::path(arguments.at(0)).filename().string() + "-" + std::to_string(++serial);
  outputFile_ = outputFolder / (name + ".out");
  errorsFile_ = outputFolder / (name + ".err");
  std::vector<std::string> words = arguments;
  std::vector<std::string> variables = ChildEnvironment(environment);
  std::vector<char*> argv = NullTerminated(words);
  std::vector<char*> envp = NullTerminated(variables);
  process_ = fork();
  if (process_ < 0) throw std::runtime_error(std::string("fork failed: ") + std::strerror(errno));
  if (process_ == 0) {
    const int output = open(outputFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int errors = open(errorsFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (output < 0 || errors < 0 || dup2(output, STDOUT_FILENO) < 0 || dup2(errors, STDERR_FILENO) < 0) _exit(127);
    if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) _exit(127);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }
}

ChildProcess::~ChildProcess() { Kill(); }

std::string ChildProcess::OutputSoFar() const { return ReadWhole(outputFile_); }

bool ChildProcess::HasEnded() const {
  if (process_ < 0) return true;
  siginfo_t ended{};
  return waitid(P_PID, static_cast<id_t>(process_), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid != 0;
}

bool ChildProcess::WaitForOutput(const std::string& text) const {
  const auto giveUp = std::chrono::steady_clock::now() + OUTPUT_PATIENCE;
  while (std::chrono::steady_clock::now() < giveUp) {
    if (OutputSoFar().find(text) != std::string::npos) return true;
    if (HasEnded()) return OutputSoFar().find(text) != std::string::npos;
    std::this_thread::sleep_for(POLL);
  }
  return false;
}

ChildEnd ChildProcess::Wait() {
  const auto giveUp = std::chrono::steady_clock::now() + HUNG_PROGRAM;
  while (!HasEnded() && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(POLL);
  const bool hung = !HasEnded();
  std::string stacks;
  if (hung) {
    stacks = StacksOf(process_);
    kill(process_, SIGKILL);
  }
  ChildEnd ended{Collect(), ReadWhole(outputFile_), ReadWhole(errorsFile_)};
  if (hung) {
    ended.exitCode = HUNG_EXIT_CODE;
    ended.errors += "\n(the test ended the program: it had hung)\n" + stacks;
  }
  return ended;
}

void ChildProcess::Kill() {
  if (process_ < 0) return;
  kill(process_, SIGKILL);
  Collect();
}

// Reaps the process once; later calls give the same exit code.
int ChildProcess::Collect() {
  if (process_ < 0) return exitCode_;
  int status = 0;
  while (waitpid(process_, &status, 0) < 0 && errno == EINTR) {
  }
  process_ = -1;
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return exitCode_;
}

std::vector<std::string> LinesWith(const std::string& text, const std::function<bool(const std::string&)>& wanted) {
  std::vector<std::string> lines;
  std::istringstream input(text);
  for (std::string line; std::getline(input, line);)
    if (wanted(line)) lines.push_back(line);
  return lines;
}

bool StartsWithAny(const std::string& text, const std::vector<std::string>& prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&](const std::string& prefix) { return text.rfind(prefix, 0) == 0; });
}

}  // namespace testing_support
