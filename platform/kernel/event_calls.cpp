// The event calls of the kernel API, over the device's shared event objects.
#include <memory>
#include <string_view>

#include "kernel/event_object.h"
#include "kernel/handle_table.h"
#include "os/shared_memory.h"
#include "platform/errors.h"
#include "platform/kernel.h"

namespace {

using platform::kernel::EventObject;

// A null name becomes the empty view, which EventObject::Open takes as a request for an unnamed
// event, so null and an empty string mean the same to CreateEventW.
std::u16string_view NameOf(LPCWSTR name) {
  return name == nullptr ? std::u16string_view() : std::u16string_view(name);
}

// The typed lookup also yields null for an open handle whose object is not an event, so that case
// and an unknown handle both end in ERROR_INVALID_HANDLE.
std::shared_ptr<EventObject> EventOf(HANDLE handle) {
  auto event = platform::kernel::FindHandleOf<EventObject>(handle);
  if (!event) SetLastError(ERROR_INVALID_HANDLE);
  return event;
}

}  // namespace

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR name) {
  DWORD error = ERROR_SUCCESS;
  auto opened = EventObject::Open(NameOf(name), manualReset != FALSE, initialState != FALSE, error);
  if (!opened.event) {
    SetLastError(error);
    return nullptr;
  }
  HANDLE handle = platform::kernel::AddHandle(std::move(opened.event));
  // The last error is set on success too, since it is how the caller learns that the named event
  // already existed and that manualReset and initialState were therefore ignored.
  SetLastError(opened.alreadyExisted ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

BOOL EventModify(HANDLE handle, DWORD action) {
  auto event = EventOf(handle);
  if (!event) return FALSE;
  switch (action) {
    case EVENT_SET:
      event->Set();
      return TRUE;
    case EVENT_RESET:
      event->Reset();
      return TRUE;
    case EVENT_PULSE:
      event->Pulse();
      return TRUE;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
  }
}

BOOL SetEvent(HANDLE handle) { return EventModify(handle, EVENT_SET); }
BOOL ResetEvent(HANDLE handle) { return EventModify(handle, EVENT_RESET); }
BOOL PulseEvent(HANDLE handle) { return EventModify(handle, EVENT_PULSE); }

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  // This reference keeps the event alive for the whole wait, even when another thread closes the
  // handle meanwhile.
  auto event = EventOf(handle);
  if (!event) return WAIT_FAILED;
  return event->Wait(platform::os::DeadlineAfter(milliseconds)) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

BOOL CloseHandle(HANDLE handle) {
  // Takes a handle to any kind of kernel object. The returned reference is dropped at once, after
  // the table's lock is released, so the object's destructor runs here unless another call still
  // uses it.
  if (!platform::kernel::RemoveHandle(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
