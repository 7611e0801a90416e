// A headless script read from its file, checked whole before anything runs.
#include "hosts/headless/script.h"

#include <fstream>
#include <sstream>

namespace platform::hosts::headless {
namespace {

// Reads a script file line by line into steps that are ready to run. The first word of a line
// selects a command from the shared table, and that command's parse turns the remaining words into
// the step's action. The first bad line ends the load with a message, so a script with an error
// yields no steps at all.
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

}  // namespace

std::variant<Script, std::string> LoadScript(const std::filesystem::path& file) {
  std::ifstream input(file);
  if (!input) return file.string() + ": cannot read the script";
  Script script{file, {}};
  std::string text;
  for (int line = 1; std::getline(input, text); ++line) {
    if (const auto comment = text.find('#'); comment != std::string::npos) text.erase(comment);
    std::istringstream words(text);
    std::string name, word;
    // Blank and comment-only lines add no step, but the loop still counts them, so reported line
    // numbers match the file.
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
    script.steps.push_back({line, std::move(action)});
  }
  // getline stops at a read error just as it does at the end of the file; without this check a
  // script cut short would pass as complete.
  if (input.bad()) return file.string() + ": cannot read the script";
  return script;
}

}  // namespace platform::hosts::headless
