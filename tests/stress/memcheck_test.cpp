// The program under valgrind's memcheck, end to end: no memory errors, nothing lost, and a heap
// that does not grow with the number of frames drawn.
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "game_script.h"
#include "program_run.h"
#include "stored_hives.h"

namespace stress {
namespace {

using namespace game_script;

struct HeapAtExit {
  long long inUseBytes = -1;
  long long errors = -1;
  long long definitelyLost = -1;
  long long indirectlyLost = -1;
};

long long NumberAfter(const std::string& log, const std::string& label) {
  std::smatch match;
  if (!std::regex_search(log, match, std::regex(label + " ([0-9,]+)"))) return -1;
  std::string digits = match[1];
  std::erase(digits, ',');
  return std::stoll(digits);
}

bool HaveValgrind() { return std::system("valgrind --version > /dev/null 2>&1") == 0; }

class MemcheckRun {
 public:
  MemcheckRun(const std::filesystem::path& folder, const std::string& name, const std::string& script)
      : log_(folder / (name + ".memcheck")),
        program_(ProgramPath(), WriteTextFile(folder / (name + ".txt"), script), device_.path(), folder,
                 {"valgrind", "--leak-check=full", "--error-exitcode=99", "--log-file=" + log_.string() + ".%p"},
                 MEMCHECK_TIME_LIMIT) {}

  // The summary of the program's own process (the service it starts is not followed).
  HeapAtExit Finish() {
    const pid_t process = program_.Id();
    finished_ = program_.Wait();
    std::ifstream file(log_.string() + "." + std::to_string(process));
    log = std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return {NumberAfter(log, "in use at exit:"), NumberAfter(log, "ERROR SUMMARY:"),
            NumberAfter(log, "definitely lost:"), NumberAfter(log, "indirectly lost:")};
  }
  const Finished& finished() const { return finished_; }
  std::string log;

 private:
  DeviceFolder device_;
  std::filesystem::path log_;
  RunningProgram program_;
  Finished finished_;
};

// A whole game through every screen: a win for O, a save, a reload, the scores, a drag of the bar.
const std::string GAME_SCRIPT =
    Wait(100) + Tap(LOWER_BUTTON) + Tap(CellCentre(0)) + Tap(CellCentre(3)) + Down(CellCentre(1)) +
    Move({240, 110}) + Up(CellCentre(1)) + Tap(CellCentre(4)) + Tap(CellCentre(2)) + Wait(100) +
    Tap(TabCentre(2)) + Tap(UPPER_BUTTON) + Tap(LOWER_BUTTON) + Wait(100) + Tap(TabCentre(1)) + Tap(UPPER_BUTTON) +
    Wait(100) + Tap(TabCentre(3)) + Wait(100) + Down(TabCentre(0)) + Move({400, 600}) + Wait(100) +
    Up(TabCentre(0)) + Wait(100) + Up(EXIT_STRIP_MIDDLE);

TEST(Memcheck, AGameThroughEveryScreenHasNoMemoryErrorsAndLosesNothing) {
  if (!HaveValgrind()) GTEST_SKIP() << "valgrind is not installed";
  DeviceFolder work;
  MemcheckRun run(work.path(), "game", GAME_SCRIPT);
  const HeapAtExit heap = run.Finish();
  EXPECT_EQ(run.finished().exitCode, 0) << run.finished().errors << run.log;
  EXPECT_EQ(heap.errors, 0) << run.log;
  EXPECT_EQ(heap.definitelyLost, 0) << run.log;
  EXPECT_EQ(heap.indirectlyLost, 0) << run.log;
}

// The frame timer draws one frame every 25 ms of the virtual clock.
std::string FramesScript(int frames) { return Wait(25 * frames) + Up(EXIT_STRIP_MIDDLE); }

TEST(Memcheck, TheHeapDoesNotGrowWithTheFramesDrawn) {
  if (!HaveValgrind()) GTEST_SKIP() << "valgrind is not installed";
  DeviceFolder work;
  constexpr int FEW = 1000, MANY = 10000;
  // Both at once, on two cores.
  MemcheckRun few(work.path(), "few", FramesScript(FEW));
  MemcheckRun many(work.path(), "many", FramesScript(MANY));
  const HeapAtExit fewHeap = few.Finish();
  const HeapAtExit manyHeap = many.Finish();
  ASSERT_EQ(few.finished().exitCode, 0) << few.finished().errors << few.log;
  ASSERT_EQ(many.finished().exitCode, 0) << many.finished().errors << many.log;
  EXPECT_EQ(manyHeap.errors, 0) << many.log;
  ASSERT_GE(fewHeap.inUseBytes, 0) << few.log;
  ASSERT_GE(manyHeap.inUseBytes, 0) << many.log;
  std::cout << fewHeap.inUseBytes << " bytes in use at exit after " << FEW << " frames, " << manyHeap.inUseBytes
            << " after " << MANY << "\n";
  // Anything kept per frame would add at least a byte a frame.
  EXPECT_LT(manyHeap.inUseBytes - fewHeap.inUseBytes, MANY - FEW)
      << fewHeap.inUseBytes << " bytes in use after " << FEW << " frames, " << manyHeap.inUseBytes << " after " << MANY;
}

}  // namespace
}  // namespace stress
