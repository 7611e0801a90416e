// A host for tests: a virtual clock, and steps (input, waits, checks) run one by one whenever the
// program has nothing left to handle, as the headless host runs a script.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hosts/host.h"

namespace testing_support {

class ScriptedHost final : public platform::hosts::Host {
 public:
  using Milliseconds = platform::hosts::Milliseconds;

  // Queues a step. Steps run in order; one that gives input or posts a message ends the wait.
  ScriptedHost& Then(std::function<void()> step);
  ScriptedHost& Down(int x, int y);
  ScriptedHost& Move(int x, int y);
  ScriptedHost& Up(int x, int y);
  ScriptedHost& Tap(int x, int y);
  ScriptedHost& KeyDown(WORD virtualKey);
  ScriptedHost& KeyUp(WORD virtualKey);
  ScriptedHost& Focus(bool gained);
  ScriptedHost& Dismiss();
  // Moves the clock on by `ms`, stopping at each deadline the program waits for on the way.
  ScriptedHost& Wait(Milliseconds ms);
  // Moves the clock on by `ms` at once, as if the program had been busy all that time.
  ScriptedHost& Stall(Milliseconds ms);
  // Ends the program's loop with PostQuitMessage(0).
  ScriptedHost& Quit();

  // For use inside a step: input that arrives when the step ends, and the clock moved at once.
  void GiveNow(platform::hosts::InputEvent event) { input_.push_back(event); }
  void AdvanceNow(Milliseconds ms) { now_ += ms; }

  Milliseconds Now() override { return now_; }
  void WaitForInput(std::optional<Milliseconds> deadline,
                    std::vector<platform::hosts::InputEvent>& events) override;
  void Wake() override { woken_ = true; }
  // Takes only the damaged rectangles into its picture, as a host that keeps one does, so that
  // damage the composer leaves out shows as stale pixels in screen().
  void ShowScreen(const platform::hosts::Display& display) override;
  void BringToFront() override { broughtToFront_ = true; }
  void NoteMessageBox(const platform::hosts::MessageBoxNote& note) override { boxes_.push_back(note); }

  const std::vector<platform::hosts::MessageBoxNote>& boxes() const { return boxes_; }
  const platform::gdi::PixelBuffer& screen() const { return screen_; }
  // The whole picture the last show handed over, as a headless snapshot reads it.
  const platform::gdi::PixelBuffer& lastShown() const { return lastShown_; }
  int shows() const { return shows_; }
  // The rectangles the last show said may have changed, and the texts it said the screen holds.
  const std::vector<RECT>& lastDamage() const { return lastDamage_; }
  const std::vector<std::u16string>& lastTexts() const { return lastTexts_; }
  bool broughtToFront() const { return broughtToFront_; }

 private:
  ScriptedHost& Give(platform::hosts::InputEvent event);

  std::atomic<Milliseconds> now_{0};
  std::atomic<bool> woken_{false};
  std::optional<Milliseconds> waitUntil_;
  std::deque<std::function<void()>> steps_;
  std::vector<platform::hosts::InputEvent> input_;
  std::vector<platform::hosts::MessageBoxNote> boxes_;
  platform::gdi::PixelBuffer screen_;
  platform::gdi::PixelBuffer lastShown_;
  int shows_ = 0;
  std::vector<RECT> lastDamage_;
  std::vector<std::u16string> lastTexts_;
  bool broughtToFront_ = false;
};

// Installs a new ScriptedHost for the life of the object; the screenless host comes back after.
class InstalledScriptedHost {
 public:
  InstalledScriptedHost();
  ~InstalledScriptedHost();
  InstalledScriptedHost(const InstalledScriptedHost&) = delete;
  InstalledScriptedHost& operator=(const InstalledScriptedHost&) = delete;
  ScriptedHost& operator*() { return *host_; }
  ScriptedHost* operator->() { return host_; }

 private:
  ScriptedHost* host_;
};

}  // namespace testing_support
