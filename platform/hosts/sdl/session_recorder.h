// A session in the desktop window written as a headless script while it goes, with the
// program's clock kept on the steps that the replay's virtual clock will take.
#pragma once

#include <atomic>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hosts/desktop_host.h"
#include "hosts/sdl/recorded_steps.h"
#include "hosts/sdl/screen_view.h"

namespace platform::hosts::sdl {

// A replay moves its clock only by a script's waits, stopping at each timer due on the way, and
// gives each line's input at the clock its waits reached. The recorder keeps the window's
// program on that same clock: it moves to a timer's deadline once the real clock has passed it
// and no step came first, and to a step's real time when the step came first, writing the wait
// that gets the replay there. So each step meets the program after the same timer ticks, at
// the same times, as in the replay, however late the window took a tick.
class SessionRecorder {
 public:
  // Starts the script in the recording's file, which must not exist yet (a recording is never written over),
  // with comment lines saying how it was made and how to replay it; throws std::runtime_error
  // saying why when it cannot.
  SessionRecorder(const SessionRecording& recording, Extent screen);
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // The program's clock, in milliseconds of the session; read from any thread.
  Milliseconds Now() const { return clock_; }

  // Steps that came when the real clock read `realNow`; they reach the program in order.
  void Add(std::vector<RecordedStep> steps, Milliseconds realNow);

  enum class Progress {
    StepDue,          // the next step is in `step`, written to the script
    DeadlineReached,  // the clock stands at the deadline
    NothingYet,       // no step has come, and the real clock has not reached the deadline
  };
  // Moves the program's clock on while the program waits for `deadline` (its next timer).
  Progress Advance(std::optional<Milliseconds> deadline, Milliseconds realNow, RecordedStep& step);

 private:
  struct Pending {
    Milliseconds came;
    RecordedStep step;
  };

  // Writes the wait up to the clock, then `line`, and hands both to the system at once, so that
  // a session that ends in a crash leaves a script up to its last step.
  void Write(const std::string& line);

  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
  std::deque<Pending> pending_;
  std::atomic<Milliseconds> clock_{0};
  Milliseconds written_ = 0;
  bool failed_ = false;
};

}  // namespace platform::hosts::sdl
