// One frame of each screen through the program's own paint path (WM_PAINT of MainWindowProc),
// each next to a memcpy of the frame's bytes timed in the same run, reported as a ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "program_scenes.h"

namespace {

using Clock = std::chrono::steady_clock;

// The frame is timed first, then as many memcpys of its bytes, in the same process on the same
// core, so that the ratio compares like with like whatever the machine.
void ProgramFrame(benchmark::State& state, const program_bench::ProgramScreen& screen) {
  static program_bench::ProgramWindow window;
  screen.show();
  window.PaintFrame();
  const auto frameStart = Clock::now();
  for (auto _ : state) window.PaintFrame();
  const double frameSeconds = std::chrono::duration<double>(Clock::now() - frameStart).count();

  std::vector<char> from(window.FrameBytes(), 1), to(window.FrameBytes());
  const auto copyStart = Clock::now();
  for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  const double copySeconds = std::chrono::duration<double>(Clock::now() - copyStart).count();

  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * window.FrameBytes()));
  state.counters["memcpy_us"] = copySeconds / static_cast<double>(state.iterations()) * 1e6;
  state.counters["ratio_to_memcpy"] = copySeconds > 0 ? frameSeconds / copySeconds : 0;
}

const bool registered = [] {
  for (const auto& screen : program_bench::ProgramScreens())
    benchmark::RegisterBenchmark(("ProgramFrame/" + screen.name).c_str(), ProgramFrame, screen)
        ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
