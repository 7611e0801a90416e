// In the page the program is its script, in the folder the page's files are unpacked into; under
// node, the script node runs, on the real file system.
#include <emscripten.h>

#include <cstdlib>

#include "os/executable_path.h"

namespace {

EM_JS(char*, TrellinScriptPath, (), {
  const path = ENVIRONMENT_IS_NODE ? require('path').resolve(process.argv[1]) : '/trellin/bin/trellin.js';
  const size = lengthBytesUTF8(path) + 1;
  const text = _malloc(size);
  stringToUTF8(path, text, size);
  return text;
});

}  // namespace

namespace platform::os {

std::filesystem::path ExecutablePath() {
  char* text = TrellinScriptPath();
  std::filesystem::path path(text);
  std::free(text);
  return path;
}

}  // namespace platform::os
