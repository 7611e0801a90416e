// Runs the probe program in a process of its own and collects what it wrote and its exit code.
#include "probe_runner.h"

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

#include "kernel/device.h"
#include "temporary_device.h"

namespace headless_tests {
namespace {

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

RunningProbe::RunningProbe(const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
  static std::atomic<int> serial{0};
  const std::string name = "probe-" + std::to_string(++serial);
  outPath_ = folder / (name + ".out");
  errPath_ = folder / (name + ".err");
  const std::string program = (testing_support::BuildFolder() / "tests" / "headless_probe").string();
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  process_ = fork();
  if (process_ < 0) throw std::runtime_error("fork failed");
  if (process_ == 0) {
    const int out = open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
}

RunningProbe::~RunningProbe() {
  if (process_ > 0) {
    kill(process_, SIGKILL);
    waitpid(process_, nullptr, 0);
  }
}

std::string RunningProbe::OutputSoFar() const { return ReadWhole(outPath_); }

bool RunningProbe::WaitForOutput(const std::string& text) const {
  // A guard against a probe that never gets there, not a measure of how fast it does.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < giveUp) {
    if (OutputSoFar().find(text) != std::string::npos) return true;
    siginfo_t ended{};
    if (waitid(P_PID, static_cast<id_t>(process_), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid != 0)
      return OutputSoFar().find(text) != std::string::npos;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

Finished RunningProbe::Wait() {
  int status = 0;
  waitpid(process_, &status, 0);
  process_ = -1;
  const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return Finished{exitCode, ReadWhole(outPath_), ReadWhole(errPath_)};
}

void RunningProbe::Kill() {
  kill(process_, SIGKILL);
  waitpid(process_, nullptr, 0);
  process_ = -1;
}

Finished RunProbe(const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
  RunningProbe probe(arguments, folder);
  return probe.Wait();
}

std::filesystem::path WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path) << text;
  return path;
}

void RemoveRuntimeFolder(const std::filesystem::path& device) {
  platform::device::SetRoot(device);
  std::error_code ignored;
  std::filesystem::remove_all(platform::device::RuntimeFolder(), ignored);
}

std::vector<std::string> LinesAbout(const std::string& text, const std::vector<std::string>& prefixes) {
  std::vector<std::string> lines;
  std::istringstream input(text);
  for (std::string line; std::getline(input, line);) {
    const auto space = line.find(' ');
    const std::string event = space == std::string::npos ? line : line.substr(space + 1);
    for (const std::string& prefix : prefixes)
      if (event.rfind(prefix, 0) == 0) {
        lines.push_back(line);
        break;
      }
  }
  return lines;
}

}  // namespace headless_tests
