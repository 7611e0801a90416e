// The desktop window host, where the build has one.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "hosts/host.h"

namespace platform::hosts {

// A session to write as a headless script while it goes: into `file`, a new file, naming the
// program that made it.
struct SessionRecording {
  std::filesystem::path file;
  std::string programName;
  std::string programVersion;
};

// A host showing a screen of that size in a desktop window `zoom` times its size (0: the largest
// zoom that fits the display), recording the session when asked; null, after saying why on
// standard error, when no desktop window can be shown or the recording cannot be started.
std::unique_ptr<Host> CreateDesktopHost(int screenWidth, int screenHeight, int zoom,
                                        const std::optional<SessionRecording>& recording);

}  // namespace platform::hosts
