// reg: reads and changes the registry of a device, with the verbs and syntax of the familiar reg tool.
#include <algorithm>
#include <cctype>
#include <exception>
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "device/device.h"
#include "messages.h"

namespace {

// Reduces the command line to a verb and its words, and calls the function the table holds for it.
// An optional --device pair is consumed first, so the device root is set before a verb runs; help
// comes next, and the verb's return value becomes the exit code. Exceptions derived from
// std::exception end in main as an error line and the failure code.
struct Verb {
  const char* name;
  int (*run)(std::span<const std::string> words);
};

constexpr Verb kVerbs[] = {
    {"query", reg_tool::RunQuery},   {"add", reg_tool::RunAdd},       {"delete", reg_tool::RunDelete},
    {"export", reg_tool::RunExport}, {"import", reg_tool::RunImport},
};

std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

int Run(std::span<const std::string> words) {
  if (!words.empty() && words[0] == "--device") {
    if (words.size() < 2 || words[1].empty()) return reg_tool::ReportInvalidSyntax("");
    platform::device::SetRoot(words[1]);
    words = words.subspan(2);
  }
  if (words.empty()) return reg_tool::ReportInvalidSyntax("");
  if (reg_tool::IsHelpRequest(words.first(1))) {
    std::cout << reg_tool::Usage("");
    return reg_tool::kSuccess;
  }
  std::string verbName = LowerCase(words[0]);
  const Verb* verb = std::find_if(std::begin(kVerbs), std::end(kVerbs),
                                  [&](const Verb& candidate) { return verbName == candidate.name; });
  if (verb == std::end(kVerbs)) return reg_tool::ReportInvalidSyntax("");
  // Help wins wherever it stands after the verb, even as a switch's value: "add HKCU /v /?" prints
  // the usage of add.
  if (reg_tool::IsHelpRequest(words.subspan(1))) {
    std::cout << reg_tool::Usage(verbName);
    return reg_tool::kSuccess;
  }
  return verb->run(words.subspan(1));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  try {
    return Run(words);
  } catch (const std::exception& error) {
    return reg_tool::ReportError(error.what());
  }
}
