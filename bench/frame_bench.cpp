// Time per game-like frame and bytes per second, against a memcpy of its bytes in the same run.
#include <benchmark/benchmark.h>

#include <chrono>

#include "frame_scene.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename Work>
double SecondsFor(benchmark::IterationCount iterations, Work work) {
  const auto start = Clock::now();
  for (benchmark::IterationCount i = 0; i < iterations; ++i) work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The frame is timed by the library; the same number of floor copies is timed right after, in
// the same process on the same core, so that the ratio compares like with like.
void Frame(benchmark::State& state) {
  frame_bench::FrameScene scene;
  const auto start = Clock::now();
  for (auto _ : state) {
    scene.DrawFrame();
    benchmark::DoNotOptimize(scene.Window().pixels.data());
  }
  const double frameSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double floorSeconds = SecondsFor(state.iterations(), [&] {
    scene.CopyFloor();
    benchmark::DoNotOptimize(scene.Window().pixels.data());
  });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * scene.FloorBytes()));
  state.counters["floor_us"] = floorSeconds / state.iterations() * 1e6;
  state.counters["ratio_to_memcpy"] = floorSeconds > 0 ? frameSeconds / floorSeconds : 0;
}
BENCHMARK(Frame)->Unit(benchmark::kMicrosecond);

// The floor alone, for its bytes per second.
void MemcpyFloor(benchmark::State& state) {
  frame_bench::FrameScene scene;
  for (auto _ : state) {
    scene.CopyFloor();
    benchmark::DoNotOptimize(scene.Window().pixels.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * scene.FloorBytes()));
}
BENCHMARK(MemcpyFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
