// Key presses as a script writes them: "ctrl+q", "shift+a", "enter", "7".
#include "hosts/headless/key_names.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/user.h"

namespace platform::hosts::headless {
namespace {

// Translates between key names in a script and virtual-key codes, in both directions. Single
// letters and digits are computed from their character codes, and other keys come from one table
// that both directions search. ParseKeys splits a combination at its plus signs and looks up each
// part in turn, so one unknown part refuses the whole combination.
struct NamedKey {
  std::string_view name;
  WORD key;
};

// Names must be lower case, because KeyNamed lowers the script's word before comparing, and must
// not contain a plus sign, at which ParseKeys splits.
constexpr NamedKey namedKeys[] = {
    {"ctrl", VK_CONTROL}, {"shift", VK_SHIFT},  {"alt", VK_MENU},       {"enter", VK_RETURN},
    {"escape", VK_ESCAPE}, {"space", VK_SPACE}, {"tab", VK_TAB},        {"backspace", VK_BACK},
    {"left", VK_LEFT},     {"right", VK_RIGHT}, {"up", VK_UP},          {"down", VK_DOWN},
};

std::optional<WORD> KeyNamed(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  // The virtual-key codes of letters and digits equal their upper-case ASCII codes, so "q" gives
  // 'Q' and "7" gives '7' without table entries.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return static_cast<WORD>(std::toupper(static_cast<unsigned char>(name[0])));
  for (const NamedKey& named : namedKeys)
    if (named.name == name) return named.key;
  return std::nullopt;
}

}  // namespace

// Gives the lower-case form that ParseKeys reads back to the same key.
std::optional<std::string> KeyName(WORD key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
    return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(key))));
  for (const NamedKey& named : namedKeys)
    if (named.key == key) return std::string(named.name);
  return std::nullopt;
}

std::optional<std::vector<WORD>> ParseKeys(std::string_view keys) {
  std::vector<WORD> pressed;
  std::size_t start = 0;
  for (;;) {
    const std::size_t plus = keys.find('+', start);
    // For "ctrl+q" the parts are "ctrl" and then "q". A trailing or doubled plus gives an empty
    // part, which matches no key.
    const auto part = keys.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
    const auto key = KeyNamed(std::string(part));
    if (!key) return std::nullopt;
    pressed.push_back(*key);
    if (plus == std::string_view::npos) return pressed;
    start = plus + 1;
  }
}

}  // namespace platform::hosts::headless
