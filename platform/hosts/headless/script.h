// A headless script read from its file, checked whole before anything runs.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "hosts/headless/commands.h"

namespace platform::hosts::headless {

// The most a script file may hold: hours of recorded input, read whole before it runs.
inline constexpr std::size_t kLargestScript = std::size_t{16} << 20;

struct ScriptStep {
  int line;
  Action action;
};

struct Script {
  std::filesystem::path file;
  std::vector<ScriptStep> steps;
};

// The script, or the reason it is refused: "FILE:LINE: ..." naming what was expected, or
// "FILE: ..." naming the limit it passes (its size, or the virtual time its waits add up to).
std::variant<Script, std::string> LoadScript(const std::filesystem::path& file);

}  // namespace platform::hosts::headless
