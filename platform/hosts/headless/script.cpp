// A headless script read from its file, checked whole before anything runs.
#include "hosts/headless/script.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace platform::hosts::headless {
namespace {

std::string CommandNames() {
  std::string names;
  for (const Command& command : Commands()) names += (names.empty() ? "" : ", ") + std::string(command.name);
  return names;
}

const Command* FindCommand(const std::string& name) {
  for (const Command& command : Commands())
    if (command.name == name) return &command;
  return nullptr;
}

// The whole file, read in pieces so that one without end (/dev/zero, a pipe) stops at the bound;
// nothing when it cannot be read or is larger.
std::optional<std::string> ReadBounded(const std::filesystem::path& file, bool& tooLarge) {
  std::ifstream input(file, std::ios::binary);
  if (!input) return std::nullopt;
  std::string bytes;
  char piece[65536];
  while (input.read(piece, sizeof piece) || input.gcount() > 0) {
    bytes.append(piece, static_cast<std::size_t>(input.gcount()));
    if (bytes.size() > kLargestScript) {
      tooLarge = true;
      return std::nullopt;
    }
  }
  if (input.bad()) return std::nullopt;
  return bytes;
}

std::string Mebibytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

}  // namespace

std::variant<Script, std::string> LoadScript(const std::filesystem::path& file) {
  bool tooLarge = false;
  const std::optional<std::string> bytes = ReadBounded(file, tooLarge);
  if (tooLarge)
    return file.string() + ": the script is larger than " + Mebibytes(kLargestScript) + ", the most a script may hold";
  if (!bytes) return file.string() + ": cannot read the script";
  std::istringstream input(*bytes);
  Script script{file, {}};
  Milliseconds virtualTime = 0;
  std::string text;
  for (int line = 1; std::getline(input, text); ++line) {
    if (const auto comment = text.find('#'); comment != std::string::npos) text.erase(comment);
    std::istringstream words(text);
    std::string name, word;
    if (!(words >> name)) continue;
    std::vector<std::string> arguments;
    while (words >> word) arguments.push_back(word);
    const std::string where = file.string() + ":" + std::to_string(line) + ": ";
    const Command* command = FindCommand(name);
    if (command == nullptr)
      return where + "unknown command \"" + name + "\"; expected one of " + CommandNames();
    Action action;
    if (!command->parse(arguments, action))
      return where + "expected \"" + std::string(command->usage) + "\", got \"" + text.substr(text.find_first_not_of(" \t")) + "\"";
    if (command->clockAdvance) virtualTime += command->clockAdvance(arguments);
    if (virtualTime > kLongestVirtualTime)
      return where + "the script's waits add up to more than " + std::to_string(kLongestVirtualTime) + " ms (" +
             std::to_string(kLongestVirtualTime / (60 * 60 * 1000)) + " hours), the most virtual time a script may take";
    script.steps.push_back({line, std::move(action)});
  }
  return script;
}

}  // namespace platform::hosts::headless
