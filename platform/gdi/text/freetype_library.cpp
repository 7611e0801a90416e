// The process's one FreeType library, started on first use and kept until the process ends.
#include "gdi/text/freetype_library.h"

namespace platform::gdi {

std::mutex& FreeTypeMutex() {
  static std::mutex mutex;
  return mutex;
}

FT_Library FreeTypeLibrary() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    return FT_Init_FreeType(&made) == 0 ? made : nullptr;
  }();
  return library;
}

}  // namespace platform::gdi
