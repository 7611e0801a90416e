// Programs run for the desktop tests: under a test's display, with output collected in files.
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

namespace desktop_tests {
namespace {

// A guard against a program that hangs, not a measure of how fast it is.
constexpr auto PATIENCE = std::chrono::seconds(60);

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

RunningProgram::RunningProgram(const std::vector<std::string>& arguments, const std::string& display,
                               const std::filesystem::path& folder) {
  static std::atomic<int> serial{0};
  const std::string name = std::filesystem::path(arguments.at(0)).filename().string() + "-" + std::to_string(++serial);
  outPath_ = folder / (name + ".out");
  errPath_ = folder / (name + ".err");
  std::vector<std::string> words = arguments;
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  process_ = fork();
  if (process_ < 0) throw std::runtime_error("fork failed");
  if (process_ == 0) {
    const int out = open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("LSAN_OPTIONS", "suppressions=" TRELLIN_LEAK_SUPPRESSIONS, 0);
    execvp(argv[0], argv.data());
    _exit(127);
  }
}

RunningProgram::~RunningProgram() {
  if (process_ > 0) {
    kill(process_, SIGKILL);
    waitpid(process_, nullptr, 0);
  }
}

std::string RunningProgram::OutputSoFar() const { return ReadWhole(outPath_); }

bool RunningProgram::HasEnded() const {
  siginfo_t ended{};
  return waitid(P_PID, static_cast<id_t>(process_), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid != 0;
}

bool RunningProgram::WaitForOutput(const std::string& text) const {
  const auto giveUp = std::chrono::steady_clock::now() + PATIENCE;
  while (std::chrono::steady_clock::now() < giveUp) {
    if (OutputSoFar().find(text) != std::string::npos) return true;
    if (HasEnded()) return OutputSoFar().find(text) != std::string::npos;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

Ended RunningProgram::Wait() {
  const auto giveUp = std::chrono::steady_clock::now() + PATIENCE;
  while (!HasEnded() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (!HasEnded()) kill(process_, SIGKILL);
  int status = 0;
  waitpid(process_, &status, 0);
  process_ = -1;
  const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return Ended{exitCode, ReadWhole(outPath_), ReadWhole(errPath_)};
}

Ended RunProgram(const std::vector<std::string>& arguments, const std::string& display,
                 const std::filesystem::path& folder) {
  RunningProgram program(arguments, display, folder);
  return program.Wait();
}

std::vector<std::string> LinesAbout(const std::string& text, const std::vector<std::string>& prefixes) {
  std::vector<std::string> lines;
  std::istringstream input(text);
  for (std::string line; std::getline(input, line);)
    for (const std::string& prefix : prefixes)
      if (line.rfind(prefix, 0) == 0) {
        lines.push_back(line);
        break;
      }
  return lines;
}

}  // namespace desktop_tests
