// A session recorded in the desktop window meets the program's frame timer as its replay does:
// each step after the same ticks, at the same times, however late the window took its ticks;
// and the script is a new file, written a line at a time, that says how it was made.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "file_contents.h"
#include "hosts/headless/headless_host.h"
#include "hosts/sdl/recorded_steps.h"
#include "hosts/sdl/session_recorder.h"
#include "input_description.h"
#include "temporary_folder.h"

namespace desktop_tests {
namespace {

using platform::hosts::Host;
using platform::hosts::InputEvent;
using platform::hosts::Milliseconds;
using platform::hosts::SessionRecording;
using platform::hosts::sdl::Extent;
using platform::hosts::sdl::RecordedStep;
using platform::hosts::sdl::SessionRecorder;
using platform::hosts::sdl::StepMaker;
using Progress = SessionRecorder::Progress;

constexpr Milliseconds FRAME = 25;
constexpr Extent SCREEN{480, 640};

// What a program met, in order: "tick at 50", "down 3 4 at 61".
using Meetings = std::vector<std::string>;

// The core's timer in miniature: one frame timer set at 0 and set again from the clock at each
// tick; input comes before a due timer.
struct FrameTimer {
  Milliseconds due = FRAME;

  void Meet(Milliseconds now, Meetings& met) {
    if (now < due) return;
    met.push_back("tick at " + std::to_string(now));
    due = now + FRAME;
  }
};

struct Arrival {
  Milliseconds real;  // when it came on the real clock
  InputEvent event;
};

// A tap now and then, one at a tick's own time, a press slid over two frames, two steps in
// the same millisecond, and one after a tick taken more than a frame late.
const std::vector<Arrival> ARRIVALS = {
    {37, {InputEvent::Kind::PointerDown, {240, 290}}}, {38, {InputEvent::Kind::PointerUp, {240, 290}}},
    {100, {InputEvent::Kind::PointerDown, {80, 100}}}, {113, {InputEvent::Kind::PointerMove, {90, 100}}},
    {113, {InputEvent::Kind::PointerMove, {95, 101}}}, {161, {InputEvent::Kind::PointerUp, {120, 101}}},
    {402, {InputEvent::Kind::PointerDown, {400, 420}}}, {403, {InputEvent::Kind::PointerUp, {400, 420}}},
};
// How late the window takes each tick, in turn: on time, a little, most of a frame, more.
const Milliseconds LATENESS[] = {0, 3, 19, 7, 31, 1, 0, 24, 12, 58};
// How long the program takes over each step.
constexpr Milliseconds STEP_WORK = 2;

// The window's side: the real clock runs on while the program handles a tick or a step, and the
// input that came meanwhile is read, with the real time then, once the program waits again.
Meetings RecordInTheWindow(SessionRecorder& recorder) {
  StepMaker maker;
  FrameTimer timer;
  Meetings met;
  Milliseconds real = 0;
  std::size_t came = 0, stepsMet = 0, ticks = 0;
  while (stepsMet < ARRIVALS.size()) {
    RecordedStep step;
    switch (recorder.Advance(timer.due, real, step)) {
      case Progress::StepDue:
        for (const InputEvent& event : step.input) met.push_back(Describe(event) + " at " + std::to_string(recorder.Now()));
        ++stepsMet;
        real += STEP_WORK;
        break;
      case Progress::DeadlineReached:
        timer.Meet(recorder.Now(), met);
        real += LATENESS[ticks++ % std::size(LATENESS)];
        break;
      case Progress::NothingYet:
        real = std::max(real, came < ARRIVALS.size() ? std::min(timer.due, ARRIVALS[came].real) : timer.due);
        for (; came < ARRIVALS.size() && ARRIVALS[came].real <= real; ++came)
          recorder.Add(maker.StepsOf({{ARRIVALS[came].event}, {}}), real);
        break;
    }
  }
  return met;
}

// The replay's side: the headless host reads the script and keeps the virtual clock.
Meetings Replay(const std::filesystem::path& file) {
  auto loaded = platform::hosts::headless::LoadScript(file);
  EXPECT_TRUE(std::holds_alternative<platform::hosts::headless::Script>(loaded)) << std::get<std::string>(loaded);
  if (!std::holds_alternative<platform::hosts::headless::Script>(loaded)) return {};
  std::unique_ptr<Host> host =
      platform::hosts::headless::CreateHeadlessHost(std::move(std::get<platform::hosts::headless::Script>(loaded)));
  FrameTimer timer;
  Meetings met;
  for (std::size_t given = 0; given < ARRIVALS.size();) {
    std::vector<InputEvent> events;
    host->WaitForInput(timer.due, events);
    for (const InputEvent& event : events) met.push_back(Describe(event) + " at " + std::to_string(host->Now()));
    given += events.size();
    timer.Meet(host->Now(), met);
  }
  return met;
}

SessionRecording RecordingIn(const testing_support::TemporaryFolder& folder) {
  return {folder.path() / "session.txt", "trellin", "1.2.3"};
}

TEST(SessionRecorder, TheReplayMeetsEachStepAfterTheSameTicksAtTheSameTimes) {
  testing_support::TemporaryFolder folder("recording");
  const SessionRecording recording = RecordingIn(folder);
  Meetings inWindow;
  {
    SessionRecorder recorder(recording, SCREEN);
    inWindow = RecordInTheWindow(recorder);
  }
  // A tick due at a step's own time comes before it, in the window as in the replay.
  EXPECT_NE(std::find(inWindow.begin(), inWindow.end(), "tick at 100"), inWindow.end());
  EXPECT_EQ(Replay(recording.file), inWindow) << testing_support::FileContents(recording.file);
}

TEST(SessionRecorder, WritesEachStepWithTheWaitBeforeItAsItGoes) {
  testing_support::TemporaryFolder folder("recording");
  const SessionRecording recording = RecordingIn(folder);
  SessionRecorder recorder(recording, SCREEN);
  StepMaker maker;
  recorder.Add(maker.StepsOf({{{InputEvent::Kind::PointerDown, {5, 6}}}, {}}), 40);
  RecordedStep step;
  EXPECT_EQ(recorder.Advance(std::nullopt, 41, step), Progress::StepDue);
  EXPECT_EQ(recorder.Now(), 40);
  const std::string written = testing_support::FileContents(recording.file);
  EXPECT_TRUE(written.ends_with("\nwait 40\ndown 5 6\n")) << written;
  EXPECT_NE(written.find("# A session in the desktop window of trellin 1.2.3, recorded with --record on "),
            std::string::npos)
      << written;
  EXPECT_NE(written.find("# The screen is 480x640 pixels"), std::string::npos) << written;
  EXPECT_NE(written.find("#   trellin --headless --script " + recording.file.string() + " --screen 480x640 --device COPY\n"),
            std::string::npos)
      << written;
}

TEST(SessionRecorder, WritesAWaitOfDaysInLinesAScriptReads) {
  testing_support::TemporaryFolder folder("recording");
  const SessionRecording recording = RecordingIn(folder);
  constexpr Milliseconds day = 24LL * 60 * 60 * 1000;
  {
    SessionRecorder recorder(recording, SCREEN);
    StepMaker maker;
    recorder.Add(maker.StepsOf({{{InputEvent::Kind::PointerDown, {5, 6}}}, {}}), 2 * day + 5);
    RecordedStep step;
    EXPECT_EQ(recorder.Advance(std::nullopt, 2 * day + 5, step), Progress::StepDue);
  }
  const std::string written = testing_support::FileContents(recording.file);
  EXPECT_TRUE(written.ends_with("\nwait 86400000\nwait 86400000\nwait 5\ndown 5 6\n")) << written;
  const auto loaded = platform::hosts::headless::LoadScript(recording.file);
  EXPECT_TRUE(std::holds_alternative<platform::hosts::headless::Script>(loaded)) << std::get<std::string>(loaded);
}

TEST(SessionRecorder, NeverWritesOverAFileThatIsThere) {
  testing_support::TemporaryFolder folder("recording");
  const SessionRecording recording = RecordingIn(folder);
  std::ofstream(recording.file) << "down 1 1\n";
  try {
    SessionRecorder recorder(recording, SCREEN);
    ADD_FAILURE() << "the recording was started over a file that was there";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("already exists"), std::string::npos) << error.what();
  }
  EXPECT_EQ(testing_support::FileContents(recording.file), "down 1 1\n");
}

}  // namespace
}  // namespace desktop_tests
