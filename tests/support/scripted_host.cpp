// A host for tests: a virtual clock, and steps run one by one whenever the program is idle.
#include "scripted_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/user.h"

namespace testing_support {

using platform::hosts::InputEvent;

// Steps only queue here; WaitForInput takes them from the front, so nothing a step captures is
// used until the program is idle.
ScriptedHost& ScriptedHost::Then(std::function<void()> step) {
  steps_.push_back(std::move(step));
  return *this;
}

ScriptedHost& ScriptedHost::Give(InputEvent event) {
  return Then([this, event] { GiveNow(event); });
}

ScriptedHost& ScriptedHost::Down(int x, int y) { return Give({InputEvent::Kind::PointerDown, {x, y}}); }
ScriptedHost& ScriptedHost::Move(int x, int y) { return Give({InputEvent::Kind::PointerMove, {x, y}}); }
ScriptedHost& ScriptedHost::Up(int x, int y) { return Give({InputEvent::Kind::PointerUp, {x, y}}); }
// Two steps, not one: the program handles the press before the release arrives.
ScriptedHost& ScriptedHost::Tap(int x, int y) { return Down(x, y).Up(x, y); }
ScriptedHost& ScriptedHost::KeyDown(WORD key) { return Give({InputEvent::Kind::KeyDown, {}, key}); }
ScriptedHost& ScriptedHost::KeyUp(WORD key) { return Give({InputEvent::Kind::KeyUp, {}, key}); }
ScriptedHost& ScriptedHost::Dismiss() { return Give({InputEvent::Kind::DismissBox}); }

void ScriptedHost::ShowScreen(const platform::hosts::Display& display) {
  ++shows_;
  lastDamage_ = display.damage;
  lastTexts_ = display.texts;
  const platform::gdi::PixelBuffer& screen = display.screen;
  lastShown_ = screen;
  // Damage only makes sense against a picture of the same size, so the first show and a resize
  // take the whole screen.
  if (screen_.width != screen.width || screen_.height != screen.height) {
    screen_ = screen;
    return;
  }
  // Clipped to the screen, right and bottom exclusive: columns -5 to 10 copy 0 to 9.
  for (const RECT& area : display.damage)
    for (LONG y = std::max<LONG>(area.top, 0); y < std::min<LONG>(area.bottom, screen.height); ++y)
      for (LONG x = std::max<LONG>(area.left, 0); x < std::min<LONG>(area.right, screen.width); ++x)
        screen_.at(x, y) = screen.at(x, y);
}

ScriptedHost& ScriptedHost::Focus(bool gained) {
  return Give({gained ? InputEvent::Kind::FocusGained : InputEvent::Kind::FocusLost});
}

ScriptedHost& ScriptedHost::Wait(Milliseconds ms) {
  // Reads the clock when the step runs, not when it is queued; WaitForInput does the moving.
  return Then([this, ms] { waitUntil_ = now_ + ms; });
}

ScriptedHost& ScriptedHost::Stall(Milliseconds ms) {
  return Then([this, ms] { AdvanceNow(ms); });
}

ScriptedHost& ScriptedHost::Quit() {
  return Then([] { PostQuitMessage(0); });
}

void ScriptedHost::WaitForInput(std::optional<Milliseconds> deadline, std::vector<InputEvent>& events) {
  // A step other than a wait lets the program handle what it caused before the next one runs.
  for (bool stepRan = false;; ) {
    if (!input_.empty()) {
      events.insert(events.end(), input_.begin(), input_.end());
      input_.clear();
      return;
    }
    // The exchange comes first so that a wake raised by the step just run is used up by this same
    // return.
    if (woken_.exchange(false) || stepRan) return;
    if (waitUntil_) {
      // With the clock at 0, a wait until 100 and a deadline of 30, the clock stops at 30 and
      // waitUntil_ stays for the next call. A deadline already past leaves the clock alone.
      if (deadline && *deadline <= *waitUntil_) {
        if (*deadline > now_) now_ = *deadline;
        return;
      }
      now_ = *waitUntil_;
      waitUntil_.reset();
      continue;
    }
    if (steps_.empty()) {
      // Ends the loop with a failure, as nothing more could ever arrive.
      ADD_FAILURE() << "the program waits for input, and the test has no step left to give";
      PostQuitMessage(-1);
      return;
    }
    auto step = std::move(steps_.front());
    // Taken off before it runs, so a step that leads back into WaitForInput meets the next step
    // and not itself.
    steps_.pop_front();
    step();
    stepRan = !waitUntil_;
  }
}

InstalledScriptedHost::InstalledScriptedHost() {
  // The raw pointer is read before the move empties `host`.
  auto host = std::make_unique<ScriptedHost>();
  host_ = host.get();
  platform::hosts::InstallHost(std::move(host));
}

InstalledScriptedHost::~InstalledScriptedHost() { platform::hosts::InstallHost(nullptr); }

}  // namespace testing_support
