// In the page a replaced file wakes the page's watchers, and the device's storage (IndexedDB) is
// written back once the program next lets the browser run.
#include <emscripten.h>

#include "os/file_changes.h"
#include "os/shared_memory.h"

namespace platform::os {
namespace {

std::uint32_t replacements = 0;

}  // namespace

int FlushFile(int) { return 0; }

void NoteFileReplaced(const std::filesystem::path&) {
  ++replacements;
  WakeAll(&replacements);
  EM_ASM({
    if (Module.trellinStoreDevice) Module.trellinStoreDevice();
  });
}

std::uint32_t* FileReplacements() { return &replacements; }

}  // namespace platform::os
