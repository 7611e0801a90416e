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

struct Command {
  std::string_view name;
  std::string_view usage;  // how it is written, e.g. "down X Y"
  // Reads the words after the name into an action; false when they are not what usage says.
  std::function<bool(const std::vector<std::string>& words, Action& action)> parse;
};

const std::vector<Command>& Commands();

// The longest wait or sleep one line can ask for, in milliseconds.
inline constexpr Milliseconds kLongestWait = 24LL * 60 * 60 * 1000;

}  // namespace platform::hosts::headless
