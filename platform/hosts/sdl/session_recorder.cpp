// A session in the desktop window written as a headless script while it goes.
#include "hosts/sdl/session_recorder.h"

#include <errno.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <iostream>
#include <stdexcept>

#include "hosts/headless/commands.h"

namespace platform::hosts::sdl {
namespace {

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  char text[32] = "";
  if (gmtime_r(&now, &parts) != nullptr) std::strftime(text, sizeof text, "%Y-%m-%d at %H:%M:%S UTC", &parts);
  return text;
}

// A file name as a comment line can hold it.
std::string OnOneLine(std::string text) {
  // The unsigned parameter spares the bytes of a UTF-8 name, which as negative chars would count
  // as below a space. A line feed left in would end the comment and make the rest of the name a
  // script line.
  std::replace_if(text.begin(), text.end(), [](unsigned char c) { return c < ' '; }, '?');
  return text;
}

std::string Header(const SessionRecording& recording, Extent screen) {
  const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
  return "# A session in the desktop window of " + recording.programName + " " + recording.programVersion +
         ", recorded with --record on " + UtcNow() + ".\n"
         "# The screen is " + size + " pixels: points are screen pixels, waits milliseconds.\n"
         "# Replay it on a copy of the device folder as it was when the recording began:\n"
         "#   " + recording.programName + " --headless --script " + OnOneLine(recording.file.string()) + " --screen " + size +
         " --device COPY\n"
         "# A line \"snap PICTURE.png\" keeps the screen as it is there; put one before a closing \"close\".\n";
}

}  // namespace

SessionRecorder::SessionRecorder(const SessionRecording& recording, Extent screen) : path_(recording.file) {
  // Created new, never through a link: another session's recording is not lost to a repeated
  // command line.
  file_ = std::fopen(path_.c_str(), "wxe");
  // A constructor that throws runs no destructor, so fclose there does not meet a null file.
  if (file_ == nullptr) {
    if (errno == EEXIST)
      throw std::runtime_error(path_.string() + " already exists; a recording is never written over, so name a new file");
    throw std::runtime_error("cannot make " + path_.string() + ": " + std::strerror(errno));
  }
  // The clock and written_ are both still 0, so no wait line comes before the header.
  Write(Header(recording, screen));
}

SessionRecorder::~SessionRecorder() { std::fclose(file_); }

// Steps added together share one time, so no wait line parts them when they come due one after
// another.
void SessionRecorder::Add(std::vector<RecordedStep> steps, Milliseconds realNow) {
  for (RecordedStep& step : steps) pending_.push_back({realNow, std::move(step)});
}

SessionRecorder::Progress SessionRecorder::Advance(std::optional<Milliseconds> deadline, Milliseconds realNow,
                                                   RecordedStep& step) {
  const Milliseconds clock = clock_;
  // A step goes first only when it came strictly before the deadline. With the deadline at 100, a
  // step from 90 is due at once, while one from 100 stays queued until the timer has had its turn.
  if (!pending_.empty() && (!deadline || *deadline > pending_.front().came)) {
    // The clock never runs back: a step from 90 taken when the clock already stands at 100 is
    // given at 100. It is set before Write, which measures the wait from it.
    clock_ = std::max(clock, pending_.front().came);
    step = std::move(pending_.front().step);
    pending_.pop_front();
    Write(step.line + "\n");
    return Progress::StepDue;
  }
  // A step still queued here came at or after the deadline, so the timer is due whatever realNow
  // says.
  if (deadline && (!pending_.empty() || realNow >= *deadline)) {
    clock_ = std::max(clock, *deadline);
    return Progress::DeadlineReached;
  }
  return Progress::NothingYet;
}

// written_ is the time the script's waits add up to so far. With it at 100 and the clock at 250
// the line is preceded by "wait 150"; with both equal there is no wait.
void SessionRecorder::Write(const std::string& line) {
  std::string text;
  // A window left open for days waits in several lines, each one a script can read.
  for (Milliseconds wait; (wait = std::min<Milliseconds>(clock_ - written_, headless::kLongestWait)) > 0; written_ += wait)
    text += "wait " + std::to_string(wait) + "\n";
  text += line;
  // failed_ is tested last, so later lines are still tried after a failure, but only the first
  // failure is reported and the session goes on.
  if ((std::fputs(text.c_str(), file_) < 0 || std::fflush(file_) != 0) && !failed_) {
    failed_ = true;
    std::cerr << program_invocation_short_name << ": cannot write the recording " << path_.string() << ": "
              << std::strerror(errno) << std::endl;
  }
}

}  // namespace platform::hosts::sdl
