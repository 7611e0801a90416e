// A headless script read from its file, checked whole before anything runs.
#include "hosts/headless/script.h"

#include <algorithm>
#include <cstddef>

#include "os/whole_file.h"

namespace platform::hosts::headless {
namespace {

// Turns a script file into a list of ready-made actions, so that a mistake on any line is reported
// before the first command runs. LoadScript reads the whole file within a size limit, then takes
// each line in turn: it drops the comment, splits the words, finds the command by its first word
// and lets that command parse the rest. The first problem ends the load with a message in place of
// a script.
std::string CommandNames() {
  std::string names;
  for (const Command& command : Commands()) names += (names.empty() ? "" : ", ") + std::string(command.name);
  return names;
}

// The match is exact, including case. The pointer refers into the table that Commands keeps, so it
// stays good after this returns.
const Command* FindCommand(const std::string& name) {
  for (const Command& command : Commands())
    if (command.name == name) return &command;
  return nullptr;
}

// The words of a line, split where the C locale sees white space.
std::vector<std::string> WordsOf(const std::string& text) {
  constexpr const char* kWhiteSpace = " \t\n\v\f\r";
  std::vector<std::string> words;
  for (std::size_t start = text.find_first_not_of(kWhiteSpace); start != std::string::npos;) {
    const std::size_t end = text.find_first_of(kWhiteSpace, start);
    // At the last word `end` may be npos; the length is then larger than what is left, and substr
    // stops at the end of the text.
    words.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(kWhiteSpace, end);
  }
  return words;
}

// The shift divides by 1048576 and rounds down, so the limit of 16 << 20 bytes prints as "16 MiB".
std::string Mebibytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

}  // namespace

std::variant<Script, std::string> LoadScript(const std::filesystem::path& file) {
  // Read with a bound, so that a file without end (/dev/zero, a pipe) stops there.
  bool tooLarge = false;
  const auto input = os::ReadWholeFile(file, kLargestScript, &tooLarge);
  // Tested before the missing-input case, so an oversized file is reported by its size and not as
  // unreadable.
  if (tooLarge)
    return file.string() + ": the script is larger than " + Mebibytes(kLargestScript) + ", the most a script may hold";
  if (!input) return file.string() + ": cannot read the script";
  Script script{file, {}};
  Milliseconds virtualTime = 0;
  int line = 1;
  // The line number goes up in the loop header, so blank and comment lines skipped by `continue`
  // still count and messages match the file.
  for (std::size_t start = 0; start < input->size(); ++line) {
    // Without a final newline find gives npos, and min turns that into the end of the input.
    const std::size_t end = std::min(input->find('\n', start), input->size());
    std::string text = input->substr(start, end - start);
    start = end + 1;
    // A '#' starts a comment even inside a word: "snap a#1.png" is read as "snap a".
    if (const auto comment = text.find('#'); comment != std::string::npos) text.erase(comment);
    std::vector<std::string> arguments = WordsOf(text);
    if (arguments.empty()) continue;
    const std::string name = arguments.front();
    // parse expects only the words after the name.
    arguments.erase(arguments.begin());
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
    // The line number stays with the action so that a failure while the script runs can still name
    // its line.
    script.steps.push_back({line, std::move(action)});
  }
  return script;
}

}  // namespace platform::hosts::headless
