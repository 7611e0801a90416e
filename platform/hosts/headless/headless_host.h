// The scripted screen: runs a script's commands whenever the program is idle, on a virtual clock.
#pragma once

#include <memory>

#include "hosts/headless/script.h"
#include "hosts/host.h"

namespace platform::hosts::headless {

// A host for `script`. When the script ends while the program still runs, the process ends with
// exit code 3 and a line saying so on standard error.
std::unique_ptr<Host> CreateHeadlessHost(Script script);

inline constexpr int kScriptEndedExitCode = 3;

}  // namespace platform::hosts::headless
