// The scripted screen: runs a script's commands whenever the program is idle, on a virtual clock.
#include "hosts/headless/headless_host.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>

#include "gdi/pixels/pixel_buffer.h"
#include "hosts/headless/script_run.h"
#include "hosts/wake_signal.h"
#include "os/output_lines.h"

namespace platform::hosts::headless {
namespace {

// Plays a loaded script to the program from inside WaitForInput, which the program calls when it
// has nothing left to do. A step's action calls back through the private ScriptRun side, which
// queues input, sets a clock target or a real-time pause, or writes a snapshot; the wait loop then
// acts on what was set. Virtual time moves only towards a clock target, stopping at each deadline
// on the way. Now and Wake may be called from other threads, so the clock is atomic and waking
// goes through the signal.
class HeadlessHost final : public Host, private ScriptRun {
 public:
  explicit HeadlessHost(Script script) : script_(std::move(script)) {}

  Milliseconds Now() override { return now_; }

  void WaitForInput(std::optional<Milliseconds> deadline, std::vector<InputEvent>& events) override {
    // Each command runs once the program has handled everything the one before caused.
    for (bool commandRan = false;;) {
      if (!input_.empty()) {
        events.insert(events.end(), input_.begin(), input_.end());
        input_.clear();
        return;
      }
      // A command that queued no input, such as a snapshot or a wheel turn, still ends the wait
      // here, so the program can handle its effects before the next command.
      if (wake_.TakeRaised() || commandRan) return;
      if (clockTarget_) {
        // The target is kept when a deadline comes first, so the next call carries on. With the
        // clock at 0, "wait 100" and a deadline of 30, this returns at 30 with 70 ms still to go.
        // A deadline equal to the target also returns first.
        if (deadline && *deadline <= *clockTarget_) {
          // The clock never runs backwards: a deadline already past leaves it where it is.
          now_ = std::max<Milliseconds>(now_, *deadline);
          return;
        }
        now_ = *clockTarget_;
        clockTarget_.reset();
        continue;
      }
      if (pauseUntil_) {
        // A wake returns with pauseUntil_ still set, so the next call sleeps out the rest. The
        // virtual clock stands still during a pause.
        if (wake_.WaitUntil(*pauseUntil_)) return;
        pauseUntil_.reset();
        continue;
      }
      if (next_ == script_.steps.size()) {
        os::WriteErrorLine({script_.file.string(), ": the script ended while the program still runs"});
        EndProcess(kScriptEndedExitCode);
      }
      // next_ moves on before the action runs, which is why Snap finds its own line at next_ - 1.
      script_.steps[next_++].action(*this);
      // A wait or sleep has only been set up at this point, so the loop goes round to carry it out
      // instead of returning.
      commandRan = !clockTarget_ && !pauseUntil_;
    }
  }

  void Wake() override { wake_.Raise(); }
  // The screen is read only by a snapshot, which runs while the program waits: no copy is kept.
  void ShowScreen(const Display& display) override { screen_ = &display.screen; }
  void BringToFront() override {}
  void NoteMessageBox(const MessageBoxNote& note) override { os::WriteErrorLine({DescribeMessageBox(note)}); }

 private:
  void Give(const InputEvent& event) override { input_.push_back(event); }
  void AdvanceClock(Milliseconds ms) override { clockTarget_ = now_ + ms; }
  void Pause(Milliseconds ms) override { pauseUntil_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms); }
  void Snap(const std::filesystem::path& path) override {
    // Stands in for the screen when a snapshot comes before the first ShowScreen.
    static const gdi::PixelBuffer nothingShown;
    std::string failure;
    if (!gdi::WritePngFile(path, screen_ != nullptr ? *screen_ : nothingShown, &failure))
      os::WriteErrorLine({script_.file.string(), ":", std::to_string(script_.steps[next_ - 1].line),
                          ": cannot write the snapshot ", path.string(), ": ", failure});
  }

  Script script_;
  std::size_t next_ = 0;
  std::atomic<Milliseconds> now_{0};
  std::optional<Milliseconds> clockTarget_;
  std::optional<std::chrono::steady_clock::time_point> pauseUntil_;
  std::vector<InputEvent> input_;
  const gdi::PixelBuffer* screen_ = nullptr;
  WakeSignal wake_;
};

}  // namespace

std::unique_ptr<Host> CreateHeadlessHost(Script script) { return std::make_unique<HeadlessHost>(std::move(script)); }

}  // namespace platform::hosts::headless
