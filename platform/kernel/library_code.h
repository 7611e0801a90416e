// A phone library's code as the host has it: natively a shared object opened with dlopen, in the
// page code linked into the page and found by the file's name.
#pragma once

#include "device/module_file.h"

namespace platform::kernel {

class LibraryCode {
 public:
  // The code of the library `file` (checked and opened in Windows/); nothing when it is not a
  // library this host can load.
  static std::optional<LibraryCode> Open(device::OpenedFile file);

  LibraryCode(LibraryCode&& other) noexcept;
  LibraryCode& operator=(LibraryCode&& other) noexcept;
  LibraryCode(const LibraryCode&) = delete;
  LibraryCode& operator=(const LibraryCode&) = delete;
  // Unloads the code (a library may refuse to go).
  ~LibraryCode();

  // A function or object the library itself defines, not one of a library it depends on.
  void* OwnSymbol(const char* name) const;

 private:
  LibraryCode(void* library, os::Descriptor descriptor) : library_(library), descriptor_(std::move(descriptor)) {}

  void* library_ = nullptr;
  // Natively the file dlopen opened as /proc/self/fd/N: held while the library is loaded, since
  // the dynamic loader knows the library by that name and would hand it out for another file that
  // came to have the same number.
  os::Descriptor descriptor_;
};

}  // namespace platform::kernel
