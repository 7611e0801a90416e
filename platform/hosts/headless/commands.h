// The commands of a headless script: one table, so a new command joins it in one place.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless/script_run.h"

namespace platform::hosts::headless {

using Action = std::function<void(ScriptRun& run)>;

// The longest wait or sleep one line can ask for, in milliseconds.
inline constexpr Milliseconds kLongestWait = 24LL * 60 * 60 * 1000;

// The longest all of a script's waits together may move the virtual clock: a week, so that a
// session recorded in a window left open for days still replays, while the timer ticks a script
// can ask for stay bounded.
inline constexpr Milliseconds kLongestVirtualTime = 7 * kLongestWait;

struct Command {
  std::string_view name;
  std::string_view usage;  // how it is written, e.g. "down X Y"
  // Reads the words after the name into an action; false when they are not what usage says.
  std::function<bool(const std::vector<std::string>& words, Action& action)> parse;
  // How far the action of words that parse moves the virtual clock; none for a command that never does.
  std::function<Milliseconds(const std::vector<std::string>& words)> clockAdvance;
};

const std::vector<Command>& Commands();

}  // namespace platform::hosts::headless
