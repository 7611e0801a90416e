// The screen size taken from the command line before the program's static initialisers run.
#include <variant>

#include "start/host_options.h"
#include "user/screen/screen.h"

namespace platform::start {
namespace {

// The program sets its screenWidth and screenHeight from GetSystemMetrics in static
// initialisers. glibc calls constructors with argc and argv, and runs those with a priority
// before the static initialisers of default priority. The options are read by the same parser
// main() uses later, so both see the same --screen.
[[gnu::constructor(101)]] void ReadScreenSize(int argc, char** argv, char**) {
  const auto parsed = ParseHostOptions(argc, argv);
  if (const auto* options = std::get_if<HostOptions>(&parsed); options != nullptr && options->screen)
    user::SetScreenSize(options->screen->width, options->screen->height);
}

}  // namespace

}  // namespace platform::start
