// The options the start-up code takes before the program's own command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::start {

struct ScreenSize {
  int width;
  int height;
};

struct HostOptions {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> record;
  std::optional<std::filesystem::path> device;
  std::optional<ScreenSize> screen;
  int zoom = 0;  // 0: the largest that fits the display
  // Everything from the first word that is not an option (or after "--") on.
  std::vector<std::string> programArguments;
};

// The options, or what is wrong with them in one line (an unknown option among them).
std::variant<HostOptions, std::string> ParseHostOptions(int argc, const char* const* argv);

// "WxH" with each side from 1 to 4096 pixels.
std::optional<ScreenSize> ParseScreenSize(const std::string& text);

// What --help prints.
std::string Usage(const std::string& programName);

}  // namespace platform::start
