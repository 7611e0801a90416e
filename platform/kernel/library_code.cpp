// A library's code moves with its handle, whichever host loaded it.
#include "kernel/library_code.h"

#include <utility>

namespace platform::kernel {

LibraryCode::LibraryCode(LibraryCode&& other) noexcept
    : library_(std::exchange(other.library_, nullptr)), descriptor_(std::move(other.descriptor_)) {}

LibraryCode& LibraryCode::operator=(LibraryCode&& other) noexcept {
  std::swap(library_, other.library_);
  std::swap(descriptor_, other.descriptor_);
  return *this;
}

}  // namespace platform::kernel
