// The process's kernel handles: each HANDLE names one open kernel object until it is closed.
#pragma once

#include <memory>

#include "platform/base.h"

namespace platform::kernel {

class KernelObject {
 public:
  virtual ~KernelObject() = default;
};

// Gives the object a new handle, never 0 and never a value in use.
HANDLE AddHandle(std::shared_ptr<KernelObject> object);

// The object behind an open handle, or null. A caller keeps it alive while it uses it, even if
// another thread closes the handle meanwhile.
std::shared_ptr<KernelObject> FindHandle(HANDLE handle);

// Forgets the handle; returns its object, or null for a handle that was not open.
std::shared_ptr<KernelObject> RemoveHandle(HANDLE handle);

template <class Object>
std::shared_ptr<Object> FindHandleOf(HANDLE handle) {
  return std::dynamic_pointer_cast<Object>(FindHandle(handle));
}

}  // namespace platform::kernel
