// A headless script read from its file, checked whole before anything runs.
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "hosts/headless/commands.h"

namespace platform::hosts::headless {

struct ScriptStep {
  int line;
  Action action;
};

struct Script {
  std::filesystem::path file;
  std::vector<ScriptStep> steps;
};

// The script, or the reason it is refused: "FILE:LINE: ..." naming what was expected.
std::variant<Script, std::string> LoadScript(const std::filesystem::path& file);

}  // namespace platform::hosts::headless
