// The options the start-up code takes before the program's own command line.
#include "start/host_options.h"

#include <charconv>

#include "hosts/headless/commands.h"

namespace platform::start {
namespace {

// Turns argv into a filled HostOptions or a one-line complaint. One loop consumes options until it
// meets "--" or a word that is no option, the rest is copied as the program's own arguments, and
// combinations are judged only then, since options may come in either order. Screen sides and zoom
// share one strict number reader, each with its own upper bound.
constexpr int kLargestScreenSide = 4096;
// The --zoom complaint and the usage text write this bound out as 8, and the --screen complaint
// writes 4096, so those strings must change together with the constants.
constexpr int kLargestZoom = 8;

// from_chars skips no blanks and takes no plus sign. An empty text or an overflowing number sets
// the error, and "12px" stops with `end` short of the text, so each of these gives nothing rather
// than a partial number.
std::optional<int> WholeNumber(std::string_view text, int lowest, int highest) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
    return std::nullopt;
  return value;
}

// Built from the headless host's own command table, so a command added there shows up in the help.
// Each entry ends its line, which lets Usage carry on with the next option directly.
std::string ScriptCommandList() {
  std::string list;
  for (const auto& command : hosts::headless::Commands()) list += "                     " + std::string(command.usage) + "\n";
  return list;
}

}  // namespace

std::optional<ScreenSize> ParseScreenSize(const std::string& text) {
  const auto cross = text.find('x');
  // Without this return, cross + 1 would wrap round to 0 and the whole text would be read as the
  // height.
  if (cross == std::string::npos) return std::nullopt;
  const auto width = WholeNumber(std::string_view(text).substr(0, cross), 1, kLargestScreenSide);
  // Only the first x splits: "480x640x2" leaves "640x2" as the height, which is refused.
  const auto height = WholeNumber(std::string_view(text).substr(cross + 1), 1, kLargestScreenSide);
  if (!width || !height) return std::nullopt;
  return ScreenSize{*width, *height};
}

std::variant<HostOptions, std::string> ParseHostOptions(int argc, const char* const* argv) {
  HostOptions options;
  int index = 1;
  // Moves `index` onto the value, and the loop's own increment then steps past it. The next word
  // is taken whatever it looks like; nothing comes back only when the option is the last word.
  auto value = [&]() -> std::optional<std::string> {
    if (index + 1 >= argc) return std::nullopt;
    return std::string(argv[++index]);
  };
  for (; index < argc; ++index) {
    const std::string word = argv[index];
    if (word == "--") {
      // The break skips the loop's increment, so "--" is stepped over here and does not reach the
      // program.
      ++index;
      break;
    }
    if (word == "--help") {
      options.help = true;
    } else if (word == "--version") {
      options.version = true;
    } else if (word == "--headless") {
      options.headless = true;
    } else if (word == "--script" || word == "--record" || word == "--device" || word == "--screen" ||
               word == "--zoom") {
      const auto given = value();
      if (!given) return word + " needs a value";
      if (word == "--script") {
        options.script = *given;
      } else if (word == "--record") {
        options.record = *given;
      } else if (word == "--device") {
        options.device = *given;
      } else if (word == "--screen") {
        options.screen = ParseScreenSize(*given);
        if (!options.screen) return "--screen takes WxH, each side from 1 to 4096 pixels, not \"" + *given + "\"";
      } else {
        const auto zoom = WholeNumber(*given, 1, kLargestZoom);
        if (!zoom) return "--zoom takes a whole number from 1 to 8, not \"" + *given + "\"";
        options.zoom = *zoom;
      }
    } else if (word.size() > 1 && word[0] == '-') {
      // A mistyped option is not quietly handed to the program; "--" passes words that look
      // like options.
      return "unknown option " + word;
    } else {
      // `index` stays on this word, so the copy below starts with it. A lone "-" and an empty word
      // end the options here too.
      break;
    }
  }
  for (; index < argc; ++index) options.programArguments.emplace_back(argv[index]);
  // Comes before the combination checks, so "--headless --help" shows the help instead of asking
  // for a script.
  if (options.help || options.version) return options;
  if (options.headless && !options.script) return "--headless needs --script FILE";
  if (options.script && !options.headless) return "--script FILE goes with --headless";
  if (options.record && options.headless) return "--record FILE records a desktop window, not a --headless run";
  return options;
}

std::string Usage(const std::string& programName) {
  return "Usage:\n"
         "  " + programName + " [--device DIR] [--screen WxH] [--zoom N] [--record FILE]\n"
         "                   play in a desktop window\n"
         "  " + programName + " --headless --script FILE [--device DIR] [--screen WxH]\n"
         "\n"
         "Words after the options, or after \"--\", are the program's own command line.\n"
         "\n"
         "  --device DIR     the emulated phone's folder (default $TRELLIN_DEVICE, else\n"
         "                   $XDG_DATA_HOME/trellin/device)\n"
         "  --screen WxH     the screen size in pixels (default 480x640)\n"
         "  --zoom N         show the desktop window N times larger (1 to 8; by default the\n"
         "                   largest that fits the display)\n"
         "  --record FILE    write what you do in the desktop window to FILE, a new file, as a\n"
         "                   headless script that replays it to the same screen\n"
         "  --headless       run without a window, driven by a script on a virtual clock\n"
         "  --script FILE    the script: one command a line, # starts a comment:\n" +
         ScriptCommandList() +
         "  --help           show this and exit\n"
         "  --version        show the version and exit\n"
         "\n"
         "A headless run whose script ends while the program still runs exits with code 3.\n";
}

}  // namespace platform::start
