// Accelerator tables from the module's resources, and the key presses they turn into commands.
#include "platform/errors.h"
#include "platform/resources.h"
#include "platform/user.h"
#include "user/messages/input_routing.h"

namespace {

// A table handle is the resource's first entry; the last entry carries the end mark.
const ACCELTABLEENTRY* Entries(HACCEL table) { return reinterpret_cast<const ACCELTABLEENTRY*>(table); }

bool ModifiersMatch(WORD flags) {
  using platform::user::IsKeyDown;
  return ((flags & FSHIFT) != 0) == IsKeyDown(VK_SHIFT) && ((flags & FCONTROL) != 0) == IsKeyDown(VK_CONTROL) &&
         ((flags & FALT) != 0) == IsKeyDown(VK_MENU);
}

// A virtual-key entry matches the key message; a character entry matches the typed character.
bool EntryMatches(const ACCELTABLEENTRY& entry, const MSG& message) {
  if ((entry.fVirt & FVIRTKEY) != 0) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    return entry.key == message.wParam && ModifiersMatch(entry.fVirt);
  }
  if (message.message != WM_CHAR && message.message != WM_SYSCHAR) return false;
  return entry.key == message.wParam && ((entry.fVirt & FALT) != 0) == platform::user::IsKeyDown(VK_MENU);
}

}  // namespace

HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR tableName) {
  HRSRC resource = FindResourceW(instance, tableName, RT_ACCELERATOR());
  if (resource == nullptr) return nullptr;
  const DWORD size = SizeofResource(instance, resource);
  const void* data = LockResource(LoadResource(instance, resource));
  // A table must hold whole entries and end with the marked one; anything else is refused.
  const DWORD count = size / sizeof(ACCELTABLEENTRY);
  if (data == nullptr || count == 0 || size % sizeof(ACCELTABLEENTRY) != 0) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const auto* entries = static_cast<const ACCELTABLEENTRY*>(data);
  for (DWORD i = 0; i < count; ++i)
    if ((entries[i].fVirt & ACCEL_LAST_ENTRY) != 0) return reinterpret_cast<HACCEL>(const_cast<ACCELTABLEENTRY*>(entries));
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}

int TranslateAcceleratorW(HWND window, HACCEL table, LPMSG message) {
  if (window == nullptr || table == nullptr || message == nullptr) return 0;
  for (const ACCELTABLEENTRY* entry = Entries(table);; ++entry) {
    if (EntryMatches(*entry, *message)) {
      // The high word 1 marks a command that came from an accelerator.
      SendMessageW(window, WM_COMMAND, static_cast<WPARAM>(MAKELONG(entry->cmd, 1)), 0);
      return 1;
    }
    if ((entry->fVirt & ACCEL_LAST_ENTRY) != 0) return 0;
  }
}
