// The words after a verb: its positional arguments and its switches (/v NAME, /f, ...).
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace reg_tool {

struct SwitchRule {
  std::string_view name;  // lower case, without the / or -
  bool takesValue;
};

struct Arguments {
  std::vector<std::string> positional;
  std::map<std::string, std::string, std::less<>> switches;  // by lower-case name

  bool Has(std::string_view name) const { return switches.find(name) != switches.end(); }
  const std::string* Value(std::string_view name) const;
};

// A word is a switch when, after its / or -, it names one of `rules` in any case; anything else
// (a path such as /tmp/saved.reg, say) is positional. A switch given twice or missing its value
// makes the command line invalid.
std::optional<Arguments> ParseArguments(std::span<const std::string> words, std::span<const SwitchRule> rules);

bool IsHelpRequest(std::span<const std::string> words);

// A word as the registry's UTF-16 text; nothing when it is not valid UTF-8.
std::optional<std::u16string> WideArgument(std::string_view word);

}  // namespace reg_tool
