// The words after a verb: its positional arguments and its switches (/v NAME, /f, ...).
#include "command_line.h"

#include <algorithm>
#include <cctype>

#include "os/utf.h"

namespace reg_tool {
namespace {

// Sorts a verb's words by its table of rules and converts words to UTF-16. ParseArguments asks
// FindRule about each word in turn: a match becomes a switch, with the next word as its value if
// the rule wants one, and the rest stay positional.
std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

const SwitchRule* FindRule(std::string_view word, std::span<const SwitchRule> rules) {
  if (word.size() < 2 || (word.front() != '/' && word.front() != '-')) return nullptr;
  std::string name = LowerCase(word.substr(1));
  // Only the typed word is lowered, so the names in the rules must already be lower case.
  auto found = std::find_if(rules.begin(), rules.end(), [&](const SwitchRule& rule) { return rule.name == name; });
  return found == rules.end() ? nullptr : &*found;
}

}  // namespace

// A null pointer means the switch is absent, which keeps it apart from one given an empty value.
const std::string* Arguments::Value(std::string_view name) const {
  auto found = switches.find(name);
  return found == switches.end() ? nullptr : &found->second;
}

std::optional<Arguments> ParseArguments(std::span<const std::string> words, std::span<const SwitchRule> rules) {
  Arguments arguments;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const SwitchRule* rule = FindRule(words[i], rules);
    if (rule == nullptr) {
      arguments.positional.push_back(words[i]);
      continue;
    }
    std::string value;
    if (rule->takesValue) {
      if (++i == words.size()) return std::nullopt;
      // The value is taken without looking it up, so in "/d /f" the word "/f" is the data of /d.
      value = words[i];
    }
    // emplace refuses a name already present, so "/f /F" fails.
    if (!arguments.switches.emplace(std::string(rule->name), value).second) return std::nullopt;
  }
  return arguments;
}

bool IsHelpRequest(std::span<const std::string> words) {
  return std::find(words.begin(), words.end(), "/?") != words.end() ||
         std::find(words.begin(), words.end(), "-?") != words.end() ||
         std::find(words.begin(), words.end(), "--help") != words.end();
}

std::optional<std::u16string> WideArgument(std::string_view word) {
  std::u16string wide = platform::os::ToUtf16(word);
  // Invalid bytes decode to U+FFFD, which does not encode back to them.
  if (platform::os::ToUtf8(wide) != word) return std::nullopt;
  return wide;
}

}  // namespace reg_tool
