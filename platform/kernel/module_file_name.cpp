// The executable's own path, as the phone spells paths. The phone keeps a program's files beside
// it, so the program is named in the folder of its installed files: the executable's own folder in
// the build tree, the shared data folder in a package (where /usr/games holds no skins).
#include <filesystem>
#include <string>

#include "device/device.h"
#include "os/executable_path.h"
#include "os/installed_files.h"
#include "platform/errors.h"
#include "platform/resources.h"
#include "platform/system.h"

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
  if (module != nullptr && module != GetModuleHandleW(nullptr)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  const auto executable = platform::os::ExecutablePath();
  if (executable.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  const std::u16string path = platform::device::PhonePath(platform::os::GameDataFolder() / executable.filename());
  if (fileName == nullptr || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (path.size() >= size) {
    path.copy(fileName, size - 1);
    fileName[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  path.copy(fileName, path.size());
  fileName[path.size()] = 0;
  return static_cast<DWORD>(path.size());
}
