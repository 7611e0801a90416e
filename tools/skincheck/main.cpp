// skincheck: tells a skin author whether a tab bar skin or a game skin fits the game's atlas.
//
//   skincheck bar FILE     a tab bar skin (the image named by "GlobalSkinFile")
//   skincheck game FILE    a game skin ("skin.png" beside the program)
//
// Exit code 0 when the skin is usable (warnings may still be printed), 1 when it is not or
// cannot be read, 2 for a wrong command line; --help shows the usage and exits with 0.
#include <cerrno>
#include <cstdio>
#include <string>

#include "atlas_regions.h"
#include "bar_skin_checks.h"
#include "game_skin_checks.h"
#include "device/device.h"
#include "os/utf.h"

void PrintUsage(FILE* to) {
  std::fprintf(to,
               "usage: %s bar|game FILE\n"
               "  bar   a tab bar skin, checked against the %d x %d tab bar atlas\n"
               "  game  a game skin, checked against the %d x %d game skin atlas\n",
               program_invocation_short_name, art::kBarAtlas.width, art::kBarAtlas.height, art::kGameAtlas.width,
               art::kGameAtlas.height);
}

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--help") {
    PrintUsage(stdout);
    return 0;
  }
  const std::string kind = argc == 3 ? argv[1] : "";
  if (kind != "bar" && kind != "game") {
    PrintUsage(stderr);
    return 2;
  }
  const std::string name = argv[2];
  // The same loader as the game's, so the check sees what the game will; phone paths work too.
  std::optional<platform::shell::DecodedImage> image =
      platform::shell::DecodeImageFile(platform::device::HostPath(platform::os::ToUtf16(name)));
  if (!image) {
    std::printf("%s: error: cannot be loaded: not a readable PNG or BMP file of a sensible size\n", name.c_str());
    return 1;
  }
  const skincheck::Findings findings =
      kind == "bar" ? skincheck::CheckBarSkin(*image) : skincheck::CheckGameSkin(*image);
  int errors = 0, warnings = 0;
  for (const skincheck::Finding& finding : findings) {
    const bool error = finding.severity == skincheck::Severity::Error;
    (error ? errors : warnings) += 1;
    std::printf("%s: %s: %s\n", name.c_str(), error ? "error" : "warning", finding.text.c_str());
  }
  const char* what = kind == "bar" ? "a tab bar skin" : "a game skin";
  if (errors != 0)
    std::printf("%s: not usable as %s: %d error(s), %d warning(s)\n", name.c_str(), what, errors, warnings);
  else if (warnings != 0)
    std::printf("%s: usable as %s, with %d warning(s)\n", name.c_str(), what, warnings);
  else
    std::printf("%s: fine as %s\n", name.c_str(), what);
  return errors != 0 ? 1 : 0;
}
