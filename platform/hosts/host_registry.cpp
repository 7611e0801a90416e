// The current host, the screenless host used until another is installed, and the end of a run.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>

#include "hosts/host.h"
#include "hosts/wake_signal.h"
#include "os/output_lines.h"

namespace platform::hosts {
namespace {

// Runs on the real clock with nothing to show and no one to touch it; a box it cannot show is
// reported on standard error.
class ScreenlessHost final : public Host {
 public:
  // Time counts from when this host was constructed, on a steady clock that changes to the
  // system's time do not disturb.
  Milliseconds Now() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
  }

  void WaitForInput(std::optional<Milliseconds> deadline, std::vector<InputEvent>&) override {
    if (deadline) {
      // The deadline is on this host's own scale, so adding it to start_ gives the real moment:
      // 500 means half a second after construction. No input is ever appended.
      wake_.WaitUntil(start_ + std::chrono::milliseconds(*deadline));
    } else {
      wake_.Wait();
    }
  }

  void Wake() override { wake_.Raise(); }
  void ShowScreen(const Display&) override {}
  void BringToFront() override {}
  void NoteMessageBox(const MessageBoxNote& note) override {
    os::WriteErrorLine({DescribeMessageBox(note), " (no screen to show it on)"});
  }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point start_ = Clock::now();
  WakeSignal wake_;
};

std::atomic<Host*>& Installed() {
  static std::atomic<Host*> host{nullptr};
  return host;
}

std::mutex endActionsMutex;
std::vector<void (*)()>& EndActions() {
  static std::vector<void (*)()> actions;
  return actions;
}

// Escapes quotes, backslashes and line breaks so that a box's text stays on one line and its end
// can be told: a line break becomes a backslash and an n.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\r') {
      quoted += "\\r";
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

}  // namespace

std::string DescribeMessageBox(const MessageBoxNote& note) {
  return "message box: owner " + (note.hasOwner ? Quoted(note.owner) : std::string("none")) +
         ", title " + Quoted(note.title) + ", text " + Quoted(note.text);
}

Host& CurrentHost() {
  if (Host* host = Installed().load()) return *host;
  // Created only when first needed, and kept, so going back to it later continues the same clock.
  static ScreenlessHost screenless;
  return screenless;
}

// The new host is in place before the old one is deleted, and deleting null does nothing.
// References that CurrentHost gave to the old host must no longer be used after this.
void InstallHost(std::unique_ptr<Host> host) { delete Installed().exchange(host.release()); }

void AtProcessEnd(void (*action)()) {
  std::lock_guard lock(endActionsMutex);
  auto& actions = EndActions();
  if (std::find(actions.begin(), actions.end(), action) == actions.end()) actions.push_back(action);
}

void EndProcess(int exitCode) {
  {
    std::lock_guard lock(endActionsMutex);
    // Actions run in the order they were registered and with the mutex held, so an action must not
    // call AtProcessEnd or EndProcess itself.
    for (auto action : EndActions()) action();
  }
  // _exit skips destructors of static objects, atexit handlers and the flushing of stdio, so
  // buffered output has to be written out first.
  std::fflush(nullptr);
  _exit(exitCode);
}

}  // namespace platform::hosts
