// One frame of each screen through the program's own paint path (WM_PAINT of MainWindowProc),
// each next to the least that frame must move, copied by memcpy in the same run, as a ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "program_floor.h"
#include "program_scenes.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename Work>
double SecondsFor(benchmark::IterationCount iterations, Work work) {
  const auto start = Clock::now();
  for (benchmark::IterationCount i = 0; i < iterations; ++i) work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The frame is timed first, then as many floor copies and as many memcpys of the frame's own
// bytes, in the same process on the same core, so that the ratios compare like with like.
void ProgramFrame(benchmark::State& state, const program_bench::ProgramScreen& screen) {
  static program_bench::ProgramWindow window;
  screen.show();
  window.PaintFrame();
  const auto frameStart = Clock::now();
  for (auto _ : state) window.PaintFrame();
  const double frameSeconds = std::chrono::duration<double>(Clock::now() - frameStart).count();

  program_bench::FrameFloor floor(program_bench::SpriteRects());
  const double floorSeconds = SecondsFor(state.iterations(), [&] {
    floor.Copy();
    benchmark::DoNotOptimize(floor.Frame().data());
    benchmark::ClobberMemory();
  });

  std::vector<char> from(window.FrameBytes(), 1), to(window.FrameBytes());
  const double copySeconds = SecondsFor(state.iterations(), [&] {
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  });

  const double iterations = static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * floor.Bytes()));
  state.counters["floor_us"] = floorSeconds / iterations * 1e6;
  state.counters["ratio_to_floor"] = floorSeconds > 0 ? frameSeconds / floorSeconds : 0;
  state.counters["frame_memcpy_us"] = copySeconds / iterations * 1e6;
  state.counters["ratio_to_frame_memcpy"] = copySeconds > 0 ? frameSeconds / copySeconds : 0;
}

const bool registered = [] {
  for (const auto& screen : program_bench::ProgramScreens())
    benchmark::RegisterBenchmark(("ProgramFrame/" + screen.name).c_str(), ProgramFrame, screen)
        ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
