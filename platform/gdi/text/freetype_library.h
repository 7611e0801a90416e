// The process's one FreeType library, and the lock that guards making and freeing faces with it.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

namespace platform::gdi {

// Null when FreeType could not start.
FT_Library FreeTypeLibrary();
std::mutex& FreeTypeMutex();

}  // namespace platform::gdi
