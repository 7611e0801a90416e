// LoadLibraryW, GetProcAddressW and FreeLibrary over the modules of the device's Windows/ folder:
// the phone's libraries (kernel/library_code.h) and the platform's own built-in modules.
#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "device/device.h"
#include "device/module_file.h"
#include "device/motion_sensor.h"
#include "device/navigation_wheel.h"
#include "kernel/builtin_modules.h"
#include "kernel/library_code.h"
#include "module_services.h"
#include "os/tasks.h"
#include "os/utf.h"
#include "platform/errors.h"
#include "platform/kernel.h"

namespace {

using platform::kernel::BuiltInModule;

// One loaded module, either with library code or with a pointer to a built-in entry. Destroying it
// destroys the LibraryCode, which is how FreeLibrary unloads the code.
struct LoadedModule {
  std::filesystem::path file;               // in Windows/, as its name stands there
  std::optional<platform::kernel::LibraryCode> library;  // none for a built-in module
  const BuiltInModule* builtIn = nullptr;
  // LoadLibraryW calls not yet matched by FreeLibrary.
  int loads = 0;
};

// The mutex guards the map, the load counts and lastHandle. The helpers below that take a
// ModuleTable expect the caller to hold it.
struct ModuleTable {
  std::mutex mutex;
  std::map<std::uintptr_t, LoadedModule> modules;
  std::uintptr_t lastHandle = 0;
};

ModuleTable& Table() {
  static ModuleTable table;
  return table;
}

// The poster is looked up on each call, so a module may receive this function before the window
// manager has provided one; until then a post returns FALSE.
BOOL PostThroughWindowManager(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto poster = platform::kernel::ProvidedMessagePoster();
  return poster ? poster(window, message, wParam, lParam) : FALSE;
}

DWORD CountTilts() { return platform::device::TiltCount(); }

DWORD WaitForTilt(DWORD seen) { return platform::device::WaitForTilt(seen, std::nullopt); }

void ReportTilts(DWORD count) { platform::device::ReportTilts(count); }

void NotAService() {}

// Modules get a pointer to this table rather than a copy; it has static storage, so the pointer
// outlives the attach call.
const TrellinModuleServices moduleServices = {
    sizeof(TrellinModuleServices),
    PostThroughWindowManager,
    platform::device::ListenToWheel,
    CountTilts,
    WaitForTilt,
    ReportTilts,
    NotAService,
    NotAService,
    NotAService,
    platform::os::StartTask,
};

// The pointer stays good while other modules are added or removed, because map nodes do not move,
// but it dies when this entry is erased.
LoadedModule* FindLoaded(ModuleTable& table, HMODULE module) {
  auto found = table.modules.find(reinterpret_cast<std::uintptr_t>(module));
  return found == table.modules.end() ? nullptr : &found->second;
}

// Counts a further load when it finds the file, so the caller returns the handle without touching
// the count.
HMODULE AlreadyLoaded(ModuleTable& table, const std::filesystem::path& file) {
  for (auto& [handle, loaded] : table.modules)
    if (loaded.file == file) {
      ++loaded.loads;
      return reinterpret_cast<HMODULE>(handle);
    }
  return nullptr;
}

// The first handle is 0x10000 and the next 0x20000; lastHandle does not step back when a module is
// freed, so a stale handle is not soon taken for a new module.
HMODULE Remember(ModuleTable& table, LoadedModule loaded) {
  // Module handles are 64 KiB apart, as the phone's are, and never 0.
  table.lastHandle += 0x10000;
  table.modules.emplace(table.lastHandle, std::move(loaded));
  return reinterpret_cast<HMODULE>(table.lastHandle);
}

}  // namespace

const TrellinModuleServices& platform::kernel::ModuleServices() { return moduleServices; }

HMODULE LoadLibraryW(LPCWSTR fileName) {
  auto name = fileName ? platform::device::ModuleFileName(fileName) : std::nullopt;
  if (!name) {
    SetLastError(ERROR_INVALID_NAME);
    return nullptr;
  }
  // The folder is checked once and the file opened through it: a folder or file swapped in
  // afterwards is not what gets loaded.
  std::optional<platform::device::OpenedFile> file;
  // Declared outside the try block because it later forms the path under which the module is
  // remembered.
  std::filesystem::path folder;
  try {
    folder = platform::device::SystemFolder();
    file = platform::device::OpenFileInFolder(platform::device::OpenSystemFolder().get(), *name);
  } catch (const std::runtime_error&) {
    file.reset();
  }
  if (!file) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  // The path is built from the name of the opened file, not from the caller's spelling. On a match
  // the newly opened file is simply let go and attach is not run again.
  if (HMODULE module = AlreadyLoaded(table, folder / file->name)) return module;
  // The file had to be opened even for a built-in module, so a built-in one whose file is gone has
  // already failed above. The count starts at 1 for this call.
  LoadedModule loaded{folder / file->name, std::nullopt, platform::kernel::FindBuiltInModule(*name), 1};
  if (!loaded.builtIn) {
    loaded.library = platform::kernel::LibraryCode::Open(std::move(*file));
    if (!loaded.library) {
      SetLastError(ERROR_BAD_FORMAT);
      return nullptr;
    }
    // Attach is optional. It runs with the table's mutex held and before the module has a handle,
    // so it must not call LoadLibraryW, GetProcAddressW or FreeLibrary on this thread: the mutex
    // is not recursive.
    if (auto attach = reinterpret_cast<TrellinModuleAttachFunction>(loaded.library->OwnSymbol(TRELLIN_MODULE_ATTACH)))
      attach(&moduleServices);
  }
  return Remember(table, std::move(loaded));
}

FARPROC GetProcAddressW(HMODULE module, LPCWSTR procedureName) {
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  LoadedModule* loaded = FindLoaded(table, module);
  if (!loaded) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Lookups by ordinal number are not offered; such a "name" is not a pointer to read.
  if (procedureName == nullptr || IS_INTRESOURCE(procedureName)) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  // Export names are narrow strings on both paths below, so the wide name is converted once here.
  const std::string name = platform::os::ToUtf8(procedureName);
  FARPROC address = nullptr;
  if (loaded->builtIn) {
    // The search does not stop at a match, so of two exports with the same name the later one
    // counts.
    for (const auto& entry : loaded->builtIn->exports)
      if (entry.name == name) address = entry.address;
  } else {
    address = reinterpret_cast<FARPROC>(loaded->library->OwnSymbol(name.c_str()));
  }
  if (!address) SetLastError(ERROR_PROC_NOT_FOUND);
  return address;
}

BOOL FreeLibrary(HMODULE module) {
  auto& table = Table();
  std::lock_guard lock(table.mutex);
  LoadedModule* loaded = FindLoaded(table, module);
  if (!loaded) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // After two loads of the same file the first call only lowers the count from 2 to 1, and the
  // second goes on to unload.
  if (--loaded->loads > 0) return TRUE;
  if (loaded->library) {
    // Detach has to run before the erase below, which destroys the LibraryCode and with it the
    // code detach lives in. The mutex is held here as well, so the same ban on loader calls
    // applies.
    if (auto detach = reinterpret_cast<TrellinModuleDetachFunction>(loaded->library->OwnSymbol(TRELLIN_MODULE_DETACH)))
      detach();
  }
  table.modules.erase(reinterpret_cast<std::uintptr_t>(module));
  return TRUE;
}
