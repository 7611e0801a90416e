// The commands of a headless script: one table, so a new command joins it in one place.
#include "hosts/headless/commands.h"

#include <charconv>

#include "hosts/headless/device_commands.h"
#include "hosts/headless/key_names.h"

namespace platform::hosts::headless {
namespace {

using Kind = InputEvent::Kind;
using Words = std::vector<std::string>;

// Screen coordinates may lie beyond the screen's edges, within what a packed point can carry.
constexpr long long kLowestCoordinate = -65535;
constexpr long long kHighestCoordinate = 65535;

// Accepts a word only when from_chars consumes all of it and the value lies within the two bounds,
// both included. "12x", an empty word, a leading plus sign and a value too large for long long all
// give nothing.
std::optional<long long> Number(const std::string& word, long long lowest, long long highest) {
  long long value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < lowest || value > highest)
    return std::nullopt;
  return value;
}

// The words are checked while the script loads; the stored action holds the finished point by
// value and needs no parsing later. "down 10 20" becomes a PointerDown at (10, 20).
Command Pointer(std::string_view name, std::string_view usage, Kind kind) {
  return {name, usage, [kind](const Words& words, Action& action) {
            if (words.size() != 2) return false;
            const auto x = Number(words[0], kLowestCoordinate, kHighestCoordinate);
            const auto y = Number(words[1], kLowestCoordinate, kHighestCoordinate);
            if (!x || !y) return false;
            // The casts to LONG lose nothing, because Number has kept both values within 65535 of
            // zero.
            const POINT point{static_cast<LONG>(*x), static_cast<LONG>(*y)};
            action = [kind, point](ScriptRun& run) { run.Give({kind, point}); };
            return true;
          }};
}

// `what` points to a virtual member of ScriptRun, so the call reaches the override of whichever
// run is passed in. Zero is an accepted duration; a negative one is refused.
Command Duration(std::string_view name, std::string_view usage, void (ScriptRun::*what)(Milliseconds)) {
  return {name, usage, [what](const Words& words, Action& action) {
            if (words.size() != 1) return false;
            const auto ms = Number(words[0], 0, kLongestWait);
            if (!ms) return false;
            action = [what, ms = *ms](ScriptRun& run) { (run.*what)(ms); };
            return true;
          }};
}

// The name doubles as the usage text, since the command takes no words and parse refuses any that
// follow.
Command Plain(std::string_view name, InputEvent event) {
  return {name, name, [event](const Words& words, Action& action) {
            if (!words.empty()) return false;
            action = [event](ScriptRun& run) { run.Give(event); };
            return true;
          }};
}

Command Keys() {
  return {"key", "key KEYS (such as ctrl+q)", [](const Words& words, Action& action) {
            if (words.size() != 1) return false;
            const auto keys = ParseKeys(words[0]);
            if (!keys) return false;
            action = [keys = *keys](ScriptRun& run) {
              for (WORD key : keys) run.Give({Kind::KeyDown, {}, key});
              // Keys go up in reverse order: "ctrl+q" gives Ctrl down, Q down, Q up, Ctrl up, so
              // the modifier is held for the whole of the other key's press.
              for (auto key = keys.rbegin(); key != keys.rend(); ++key) run.Give({Kind::KeyUp, {}, *key});
            };
            return true;
          }};
}

// The path must be a single word, so one containing a space arrives as two words and is refused.
Command Snap() {
  return {"snap", "snap PATH", [](const Words& words, Action& action) {
            if (words.size() != 1) return false;
            action = [path = std::filesystem::path(words[0])](ScriptRun& run) { run.Snap(path); };
            return true;
          }};
}

}  // namespace

const std::vector<Command>& Commands() {
  // Built on the first call and kept unchanged afterwards, so pointers to its entries stay good.
  // Each entry's name and usage are views that own no text, so they must refer to string literals
  // or something that lives as long.
  static const std::vector<Command> commands = {
      Pointer("down", "down X Y", Kind::PointerDown),
      Pointer("move", "move X Y", Kind::PointerMove),
      Pointer("up", "up X Y", Kind::PointerUp),
      Duration("wait", "wait MS", &ScriptRun::AdvanceClock),
      Duration("sleep", "sleep MS", &ScriptRun::Pause),
      Keys(),
      Plain("activate", {Kind::FocusGained}),
      Plain("deactivate", {Kind::FocusLost}),
      Plain("dismiss", {Kind::DismissBox}),
      Plain("close", {Kind::CloseRequest}),
      Snap(),
      WheelTurn(),
      WheelPress(),
      Tilt(),
  };
  return commands;
}

}  // namespace platform::hosts::headless
