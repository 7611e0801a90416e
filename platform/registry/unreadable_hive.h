// A hive file that does not parse is moved out of the way, never overwritten, and reported.
#pragma once

#include <filesystem>
#include <string>

namespace platform::registry {

// Renames the hive `hiveName` in the folder open as `folder` to "<hive>.unreadable-YYYYMMDD-HHMMSS"
// (with "-2", "-3"... when that name is taken, so no earlier one is replaced) and says so, naming
// both files by the hive's path `hivePath`, in one line on standard error. `reason` says what is
// wrong with it. Returns 0, or the errno of the rename, in which case the hive stays where it is
// and the line says so.
int SetAsideUnreadableHive(int folder, const std::string& hiveName, const std::filesystem::path& hivePath,
                           const std::string& reason);

}  // namespace platform::registry
