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

// The longest a script may move the virtual clock, in one wait and in all its waits together.
inline constexpr Milliseconds kLongestVirtualTime = 24LL * 60 * 60 * 1000;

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
