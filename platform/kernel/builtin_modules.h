// Modules that are part of the platform itself, and the platform calls that loaded modules use
// but the kernel does not own; the layers above register them as they are linked in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "module_services.h"
#include "platform/base.h"

namespace platform::kernel {

struct BuiltInExport {
  std::string name;
  FARPROC address;
};

struct BuiltInModule {
  std::u16string fileName;
  std::vector<BuiltInExport> exports;
};

// Makes `module` loadable under its file name, but only while that file stands in Windows/.
void RegisterBuiltInModule(BuiltInModule module);

// The built-in module of that file name (compared without regard to case), or null.
const BuiltInModule* FindBuiltInModule(std::u16string_view fileName);

// The table handed to every module the platform loads, and to a phone service as it starts.
const TrellinModuleServices& ModuleServices();

using MessagePoster = BOOL (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The window manager's PostMessageW, handed to loaded modules.
void ProvideMessagePoster(MessagePoster poster);
MessagePoster ProvidedMessagePoster();

}  // namespace platform::kernel
