// Where the files installed with the game lie, found from the running executable's folder by the
// paths the build compiled in: beside it in bin/ of the build tree, and in the shared and
// library folders of the system in a distribution's package.
#pragma once

#include <filesystem>

namespace platform::os {

// The folder of the game's own files (its skin): the program's folder, as the phone sees it.
std::filesystem::path GameDataFolder();

// The phone's libraries and services, which a new device gets copies of.
std::filesystem::path PhoneFilesFolder();

}  // namespace platform::os
