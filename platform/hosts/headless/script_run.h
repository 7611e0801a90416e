// What a script command can do to a headless run.
#pragma once

#include <filesystem>

#include "hosts/host.h"

namespace platform::hosts::headless {

class ScriptRun {
 public:
  virtual ~ScriptRun() = default;
  // Input that reaches the program once this command is done.
  virtual void Give(const InputEvent& event) = 0;
  // Moves the virtual clock on, delivering the timers that fall due on the way.
  virtual void AdvanceClock(Milliseconds ms) = 0;
  // Waits in real time while messages from other threads and processes are still handled.
  virtual void Pause(Milliseconds ms) = 0;
  // Writes the screen as it is now.
  virtual void Snap(const std::filesystem::path& path) = 0;
};

}  // namespace platform::hosts::headless
