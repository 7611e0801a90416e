// The installed places, as paths from the game's folder that cmake/TrellinInstallLayout.cmake gives.
#include "os/installed_files.h"

#include "os/executable_path.h"

namespace platform::os {
namespace {

std::filesystem::path FromExecutableFolder(const char* path) {
  return (ExecutablePath().parent_path() / path).lexically_normal();
}

}  // namespace

std::filesystem::path GameDataFolder() { return FromExecutableFolder(TRELLIN_GAME_DATA_FROM_BINARY); }

std::filesystem::path PhoneFilesFolder() { return FromExecutableFolder(TRELLIN_PHONE_FILES_FROM_BINARY); }

}  // namespace platform::os
