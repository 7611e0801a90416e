// Which window of this process is active, and the WM_ACTIVATE messages that tell it so.
#include "user/screen/activation.h"

#include "user/screen/message_box.h"
#include "user/windows/window_table.h"

namespace platform::user {
namespace {

bool hostFocused = true;
HWND activeWindow = nullptr;
// The window to activate when focus comes back or the boxes are gone.
HWND wantedWindow = nullptr;

bool MayActivate() { return hostFocused && OpenBoxes().empty(); }

void SendActivate(HWND window, WORD state, HWND other) {
  if (FindWindowRecord(window) == nullptr) return;
  SendMessageW(window, WM_ACTIVATE, state, reinterpret_cast<LPARAM>(other));
}

void Deactivate() {
  const HWND previous = activeWindow;
  if (previous == nullptr) return;
  activeWindow = nullptr;
  SendActivate(previous, WA_INACTIVE, nullptr);
}

}  // namespace

HWND ActiveWindow() { return activeWindow; }

void Activate(HWND window, WORD how) {
  wantedWindow = window;
  if (!MayActivate() || window == activeWindow) return;
  const HWND previous = activeWindow;
  activeWindow = window;
  if (previous != nullptr) SendActivate(previous, WA_INACTIVE, window);
  // The inactive window's handler may itself have activated another; the latest choice holds.
  if (activeWindow == window) SendActivate(window, how, previous);
}

void DeactivateForBox() { Deactivate(); }

void ReactivateAfterBox() {
  if (wantedWindow != nullptr && FindWindowRecord(wantedWindow) != nullptr) Activate(wantedWindow, WA_ACTIVE);
}

void HostFocusChanged(bool focused) {
  if (focused == hostFocused) return;
  hostFocused = focused;
  if (!focused) {
    Deactivate();
  } else if (wantedWindow != nullptr && FindWindowRecord(wantedWindow) != nullptr) {
    Activate(wantedWindow, WA_ACTIVE);
  }
}

void ForgetActivation(HWND window) {
  if (wantedWindow == window) wantedWindow = nullptr;
  if (activeWindow != window) return;
  activeWindow = nullptr;
  SendActivate(window, WA_INACTIVE, nullptr);
  for (HWND other : WindowsTopFirst()) {
    const Window* record = FindWindowRecord(other);
    if (other != window && record->visible && !record->destroying) {
      Activate(other, WA_ACTIVE);
      return;
    }
  }
}

}  // namespace platform::user
