// In the page a phone library's code is linked in: its file in Windows/ names the entry of the
// linked modules' table whose exports it has.
#include <utility>

#include "kernel/library_code.h"
#include "linked_modules.h"
#include "os/utf.h"

namespace platform::kernel {

std::optional<LibraryCode> LibraryCode::Open(device::OpenedFile file) {
  for (int i = 0; i < trellinLinkedModuleCount; ++i)
    if (device::SameFileName(os::ToUtf16(trellinLinkedModules[i].fileName), os::ToUtf16(file.name)))
      return LibraryCode(const_cast<TrellinLinkedModule*>(&trellinLinkedModules[i]), std::move(file.descriptor));
  return std::nullopt;
}

LibraryCode::~LibraryCode() = default;

void* LibraryCode::OwnSymbol(const char* name) const {
  const auto* module = static_cast<const TrellinLinkedModule*>(library_);
  for (int i = 0; i < module->exportCount; ++i)
    if (std::string_view(module->exports[i].name) == name) return module->exports[i].address;
  return nullptr;
}

}  // namespace platform::kernel
