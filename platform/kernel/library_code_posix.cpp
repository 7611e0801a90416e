// Natively a phone library is a shared object, opened with dlopen through the descriptor of the
// file checked in Windows/.
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <utility>
#include <vector>

#include "kernel/library_code.h"

namespace platform::kernel {
namespace {

std::string LoaderPath(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

// Descriptors of libraries that dlclose left loaded: their numbers stay taken for the same reason.
std::vector<os::Descriptor>& StillLoaded() {
  static std::vector<os::Descriptor> stillLoaded;
  return stillLoaded;
}

}  // namespace

std::optional<LibraryCode> LibraryCode::Open(device::OpenedFile file) {
  void* library = dlopen(LoaderPath(file.descriptor.get()).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return std::nullopt;
  return LibraryCode(library, std::move(file.descriptor));
}

LibraryCode::~LibraryCode() {
  if (library_ == nullptr) return;
  dlclose(library_);
  const std::string path = LoaderPath(descriptor_.get());
  if (void* stays = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
    dlclose(stays);
    StillLoaded().push_back(std::move(descriptor_));
  }
}

void* LibraryCode::OwnSymbol(const char* name) const {
  void* symbol = dlsym(library_, name);
  if (symbol == nullptr) return nullptr;
  link_map* moduleMap = nullptr;
  link_map* symbolMap = nullptr;
  Dl_info info {};
  if (dlinfo(library_, RTLD_DI_LINKMAP, &moduleMap) != 0 ||
      dladdr1(symbol, &info, reinterpret_cast<void**>(&symbolMap), RTLD_DL_LINKMAP) == 0)
    return nullptr;
  return symbolMap == moduleMap ? symbol : nullptr;
}

}  // namespace platform::kernel
