// The program as a person starts it, trellin --headless on a device: the time from start to the
// first frame (and out again), and its peak memory, next to a memcpy of a frame's bytes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t FRAME_BYTES = 480 * 640 * 4;

// A device, and the session's run-time folder the program keeps its shared objects in, both in
// one temporary folder that goes with the device.
class Device {
 public:
  Device() {
    std::string pattern = (std::filesystem::temp_directory_path() / "trellin-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    for (const auto& folder : {path(), runtime()}) {
      std::filesystem::create_directory(folder);
      std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    }
  }
  ~Device() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::filesystem::path path() const { return folder_ / "device"; }
  std::filesystem::path runtime() const { return folder_ / "run"; }

 private:
  std::filesystem::path folder_;
};

// Runs the program with `script` to its end; its peak resident memory in kilobytes.
long RunProgram(const Device& device, const std::filesystem::path& script) {
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, STDOUT_FILENO);
    dup2(nothing, STDERR_FILENO);
    setenv("XDG_RUNTIME_DIR", device.runtime().c_str(), 1);
    execl(TRELLIN_PROGRAM, TRELLIN_PROGRAM, "--headless", "--script", script.c_str(), "--device",
          device.path().c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("the program did not run to its end");
  return usage.ru_maxrss;
}

double MemcpySeconds(benchmark::IterationCount iterations) {
  std::vector<char> from(FRAME_BYTES, 1), to(FRAME_BYTES);
  const auto start = Clock::now();
  for (benchmark::IterationCount i = 0; i < iterations; ++i) {
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// `frames` frames of the 25 ms timer after the first, then a release in the top strip quits.
void ProgramRun(benchmark::State& state, int frames) {
  const Device device;
  const auto script = device.path() / "script.txt";
  std::ofstream(script) << (frames > 0 ? "wait " + std::to_string(25 * frames) + "\n" : "") << "up 240 20\n";
  // The first run equips the device; a person's later starts find it equipped.
  RunProgram(device, script);
  long peakKilobytes = 0;
  const auto start = Clock::now();
  for (auto _ : state) peakKilobytes = std::max(peakKilobytes, RunProgram(device, script));
  const double runSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double copySeconds = MemcpySeconds(state.iterations());
  state.counters["peak_memory_kb"] = static_cast<double>(peakKilobytes);
  state.counters["ratio_to_memcpy"] = copySeconds > 0 ? runSeconds / copySeconds : 0;
}

BENCHMARK_CAPTURE(ProgramRun, StartUpToFirstFrame, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ProgramRun, PeakMemoryOver1000Frames, 1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
