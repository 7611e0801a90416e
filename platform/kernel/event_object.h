// An event kernel object: its state lives in words every process of the device maps, and a
// named one exists while some process holds a handle to it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "kernel/handle_table.h"
#include "os/descriptor.h"
#include "os/shared_memory.h"
#include "platform/base.h"

namespace platform::kernel {

class EventObject : public KernelObject {
 public:
  struct Opened {
    std::shared_ptr<EventObject> event;
    bool alreadyExisted = false;
  };

  // Creates the event, or opens the device's event of that name when some process holds it; an
  // empty name makes one that no other handle can reach. Fails with an error code for
  // GetLastError.
  static Opened Open(std::u16string_view name, bool manualReset, bool initialState, DWORD& error);

  ~EventObject() override;

  void Set();
  void Reset();
  // Releases what waits now (every waiter of a manual-reset event, one of an auto-reset one)
  // and leaves the event not signalled.
  void Pulse();
  // True once signalled (an auto-reset event is taken by the waiter), false at the deadline.
  bool Wait(const os::Deadline& deadline);

 private:
  EventObject(os::SharedWords words, os::Descriptor folder, std::string file)
      : words_(std::move(words)), folder_(std::move(folder)), file_(std::move(file)) {}

  os::SharedWords words_;
  os::Descriptor folder_;  // the events folder the file is in, reached through this handle only
  std::string file_;       // empty for an unnamed event
};

}  // namespace platform::kernel
