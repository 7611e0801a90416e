// The screen size taken from the command line before the program's static initialisers run. In
// WebAssembly a constructor gets no argc and argv: the arguments are read from what the page (or
// node's command line) gave the program, by the same parser main() uses later.
#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "start/host_options.h"
#include "user/screen/screen.h"

namespace platform::start {
namespace {

EM_JS(int, ArgumentCount, (), { return arguments_.length; });

EM_JS(char*, Argument, (int index), {
  const text = String(arguments_[index]);
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});

[[gnu::constructor(101)]] void ReadScreenSize() {
  std::vector<std::string> arguments{"trellin"};
  for (int i = 0, count = ArgumentCount(); i < count; ++i) {
    char* argument = Argument(i);
    arguments.emplace_back(argument);
    std::free(argument);
  }
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const auto parsed = ParseHostOptions(static_cast<int>(arguments.size()), argv.data());
  if (const auto* options = std::get_if<HostOptions>(&parsed); options != nullptr && options->screen)
    user::SetScreenSize(options->screen->width, options->screen->height);
}

}  // namespace

}  // namespace platform::start
