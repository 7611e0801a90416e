// The whole frame pipeline, from the program's paint to the headless host's screen, against the
// least the paint alone must move; the same with caches cold between frames; and the program's
// Home-with-a-game frame against pixman composing the same frame; and the same frame painted again.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "cache_eviction.h"
#include "hosts/headless/headless_host.h"
#include "program_floor.h"
#include "program_scenes.h"
#include "user/screen/composer.h"
#ifdef TRELLIN_HAVE_PIXMAN
#include "pixman_frame.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;
using program_bench::ProgramWindow;

// Frame and floor take turns in batches this long, so that load on the machine moves both alike
// while each batch still runs with its own data in the caches.
constexpr int kBatch = 16;

struct ScreenSize {
  int width, height;
};
constexpr ScreenSize kScreenSizes[] = {{480, 640}, {480, 800}, {640, 480}, {960, 1280}};

// The program's window at one screen size at a time, made again when a case asks for another,
// with the headless host showing what the composer hands it.
ProgramWindow& WindowOfSize(ScreenSize size) {
  static std::unique_ptr<ProgramWindow> window;
  static ScreenSize made{};
  if (!window || made.width != size.width || made.height != size.height) {
    window.reset();
    platform::hosts::InstallHost(platform::hosts::headless::CreateHeadlessHost({}));
    window = std::make_unique<ProgramWindow>(size.width, size.height);
    window->Activate();
    made = size;
  }
  return *window;
}

// Which frame a case paints: one not the one shown (as after a tap), drawn and shown in full; the
// one shown again, as the timer paints while nobody touches the phone; or the last one with the
// bar's highlight moved on, as while a finger slides along the bar.
enum class Frame { New, Repeated, Sliding };

// One frame as the program's timer makes it: the paint, then the composer and the host.
void PipelineFrame(ProgramWindow& window, Frame frame = Frame::New) {
  switch (frame) {
    case Frame::New:
      window.PaintNewFrame();
      break;
    case Frame::Repeated:
      window.PaintFrame();
      break;
    case Frame::Sliding:
      program_bench::SlideTheBar();
      window.PaintFrame();
      break;
  }
  platform::user::ShowScreenIfChanged();
}

template <typename Work>
double Seconds(Work work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void Pipeline(benchmark::State& state, const program_bench::ProgramScreen& screen, ScreenSize size, Frame frame) {
  ProgramWindow& window = WindowOfSize(size);
  screen.show();
  PipelineFrame(window);
  program_bench::FrameFloor floor(program_bench::SpriteRects());
  double frameSeconds = 0, floorSeconds = 0;
  for (auto _ : state) {
    const double batch = Seconds([&] {
      for (int i = 0; i < kBatch; ++i) PipelineFrame(window, frame);
    });
    floorSeconds += Seconds([&] {
      for (int i = 0; i < kBatch; ++i) {
        floor.Copy();
        benchmark::DoNotOptimize(floor.Frame().data());
        benchmark::ClobberMemory();
      }
    });
    frameSeconds += batch;
    state.SetIterationTime(batch / kBatch);
  }
  state.counters["floor_us"] = floorSeconds / (static_cast<double>(state.iterations()) * kBatch) * 1e6;
  state.counters["ratio_to_floor"] = floorSeconds > 0 ? frameSeconds / floorSeconds : 0;
}

// Each frame and each floor copy starts with every cache emptied (not timed), as after the
// 25 ms the program's timer waits on a phone doing other work meanwhile.
void PipelineCold(benchmark::State& state, const program_bench::ProgramScreen& screen) {
  ProgramWindow& window = WindowOfSize(kScreenSizes[0]);
  screen.show();
  PipelineFrame(window);
  program_bench::FrameFloor floor(program_bench::SpriteRects());
  static program_bench::CacheEviction eviction;
  double frameSeconds = 0, floorSeconds = 0;
  for (auto _ : state) {
    eviction.Evict();
    const double frame = Seconds([&] { PipelineFrame(window); });
    eviction.Evict();
    floorSeconds += Seconds([&] {
      floor.Copy();
      benchmark::DoNotOptimize(floor.Frame().data());
      benchmark::ClobberMemory();
    });
    frameSeconds += frame;
    state.SetIterationTime(frame);
  }
  state.counters["floor_us"] = floorSeconds / static_cast<double>(state.iterations()) * 1e6;
  state.counters["ratio_to_floor"] = floorSeconds > 0 ? frameSeconds / floorSeconds : 0;
}

#ifdef TRELLIN_HAVE_PIXMAN
// The program's paint of the frame (its steps as written, through WM_PAINT) against pixman
// taking the same steps on the same pixels, in batches taken in turn.
void SameFrameHomeBoard(benchmark::State& state) {
  ProgramWindow& window = WindowOfSize(kScreenSizes[0]);
  program_bench::ProgramScreens()[1].show();
  window.PaintNewFrame();
  program_bench::PixmanFrame pixman;
  pixman.Compose();
  double programSeconds = 0, pixmanSeconds = 0;
  for (auto _ : state) {
    const double batch = Seconds([&] {
      for (int i = 0; i < kBatch; ++i) window.PaintNewFrame();
    });
    pixmanSeconds += Seconds([&] {
      for (int i = 0; i < kBatch; ++i) pixman.Compose();
    });
    programSeconds += batch;
    state.SetIterationTime(batch / kBatch);
  }
  state.counters["pixman_us"] = pixmanSeconds / (static_cast<double>(state.iterations()) * kBatch) * 1e6;
  state.counters["ratio_to_pixman"] = pixmanSeconds > 0 ? programSeconds / pixmanSeconds : 0;
}
#endif

const bool registered = [] {
  for (ScreenSize size : kScreenSizes)
    for (const auto& screen : program_bench::ProgramScreens())
      benchmark::RegisterBenchmark(
          ("Pipeline/" + screen.name + "/" + std::to_string(size.width) + "x" + std::to_string(size.height)).c_str(),
          Pipeline, screen, size, Frame::New)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
  // The timer's frame while nobody touches the phone: the same frame again. So few microseconds
  // a frame would take the floor's copies thousands of rounds, so the rounds are counted.
  for (const auto& screen : program_bench::ProgramScreens())
    benchmark::RegisterBenchmark(("Repeated/" + screen.name).c_str(), Pipeline, screen, kScreenSizes[0],
                                 Frame::Repeated)
        ->UseManualTime()
        ->Iterations(400)
        ->Unit(benchmark::kMicrosecond);
  // A finger sliding along the bar: each frame differs from the last in the bar and the large icon
  // (counted rounds, as above).
  const program_bench::ProgramScreen& dragging = program_bench::ProgramScreens().back();
  for (ScreenSize size : kScreenSizes)
    benchmark::RegisterBenchmark(("Sliding/" + std::to_string(size.width) + "x" + std::to_string(size.height)).c_str(),
                                 Pipeline, dragging, size, Frame::Sliding)
        ->UseManualTime()
        ->Iterations(400)
        ->Unit(benchmark::kMicrosecond);
  for (const auto& screen : program_bench::ProgramScreens())
    benchmark::RegisterBenchmark(("PipelineCold/" + screen.name).c_str(), PipelineCold, screen)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
#ifdef TRELLIN_HAVE_PIXMAN
  benchmark::RegisterBenchmark("SameFrame/HomeBoard", SameFrameHomeBoard)->UseManualTime()->Unit(benchmark::kMicrosecond);
#endif
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
