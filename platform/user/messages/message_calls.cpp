// Sending, posting, getting and dispatching messages.
#include "platform/errors.h"
#include "platform/user.h"
#include "user/messages/input_routing.h"
#include "user/messages/message_pump.h"
#include "user/messages/timers.h"
#include "user/processes/process_channel.h"
#include "user/processes/window_handle.h"
#include "user/windows/classes.h"
#include "user/windows/window_table.h"

namespace platform::user {
namespace {

// The character a key press types, or 0 for a key that types none.
WCHAR CharacterOf(WORD virtualKey) {
  // Virtual-key codes of letters and digits equal the character codes of the capital letter and
  // the digit, so both ranges compare directly.
  if (virtualKey >= 'A' && virtualKey <= 'Z') {
    // Control wins over Shift and gives the letter's place in the alphabet: Ctrl+C is 0x43 - 0x41
    // + 1 = 3.
    if (IsKeyDown(VK_CONTROL)) return static_cast<WCHAR>(virtualKey - 'A' + 1);
    return static_cast<WCHAR>(IsKeyDown(VK_SHIFT) ? virtualKey : virtualKey - 'A' + 'a');
  }
  if (virtualKey >= '0' && virtualKey <= '9') return static_cast<WCHAR>(virtualKey);
  switch (virtualKey) {
    case VK_SPACE:
      return u' ';
    case VK_RETURN:
      return u'\r';
    case VK_BACK:
      return u'\b';
    case VK_TAB:
      return u'\t';
    case VK_ESCAPE:
      return 0x1B;
    default:
      return 0;
  }
}

// TRUE means the filter names a window that is not in the table, with the last error already set,
// so callers just return their own failure value. Null passes, as it sets no window filter.
BOOL InvalidFilterWindow(HWND window) {
  if (window == nullptr || FindWindowRecord(window) != nullptr) return FALSE;
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return TRUE;
}

}  // namespace
}  // namespace platform::user

// Runs the window procedure directly on the caller's stack, past the queue, and hands back its
// result. The procedure may destroy the window, so `record` must not be used after the call.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  using namespace platform::user;
  const Window* record = FindWindowRecord(window);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return record->windowClass->procedure(window, message, wParam, lParam);
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  using namespace platform::user;
  // A handle made by another process goes over the channel and never enters this queue. A null
  // window skips both handle checks and is queued as a thread message.
  if (window != nullptr && !IsOwnHandle(window)) {
    if (SendToOtherProcess(ChannelPost{window, message, wParam, lParam})) return TRUE;
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (window != nullptr && !IsLiveWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const DWORD time = static_cast<DWORD>(platform::hosts::CurrentHost().Now());
  EnqueuePosted(MSG{window, message, wParam, lParam, time, {}});
  return TRUE;
}

void PostQuitMessage(int exitCode) { platform::user::RequestQuit(exitCode); }

// The result has three values: -1 for a bad argument, 0 for WM_QUIT, 1 otherwise, so a loop that
// tests for nonzero also runs on after an error. NextMessage returns without a message only when
// told not to wait, which is why its result is dereferenced unchecked here.
BOOL GetMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax) {
  using namespace platform::user;
  if (message == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (InvalidFilterWindow(window)) return -1;
  *message = *NextMessage(MessageFilter{window, filterMin, filterMax}, true, true);
  return message->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeMessage) {
  using namespace platform::user;
  if (message == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (InvalidFilterWindow(window)) return FALSE;
  // PM_REMOVE does not end a WM_PAINT: NextMessage makes it again until the window's update region
  // is empty.
  std::optional<MSG> next =
      NextMessage(MessageFilter{window, filterMin, filterMax}, (removeMessage & PM_REMOVE) != 0, false);
  if (!next) return FALSE;
  *message = *next;
  return TRUE;
}

BOOL TranslateMessage(const MSG* message) {
  using namespace platform::user;
  if (message == nullptr) return FALSE;
  // Every key message counts as translated, whether or not it makes a character.
  const UINT kind = message->message;
  if (kind == WM_KEYUP || kind == WM_SYSKEYUP) return TRUE;
  if (kind != WM_KEYDOWN && kind != WM_SYSKEYDOWN) return FALSE;
  const WCHAR character = CharacterOf(static_cast<WORD>(message->wParam));
  // The character joins the posted messages, which NextMessage looks at before input, so it
  // arrives ahead of the next key press.
  if (character != 0) PostMessageW(message->hwnd, kind == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, character, message->lParam);
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* message) {
  using namespace platform::user;
  if (message == nullptr) return 0;
  // A timer set without a procedure has lParam 0 and falls through to the window procedure below.
  if (message->message == WM_TIMER && message->lParam != 0) {
    auto procedure = reinterpret_cast<TIMERPROC>(message->lParam);
    // A posted WM_TIMER can name any address; as on the real system, only a procedure given to
    // SetTimer for that timer is called, and the message is dropped otherwise.
    if (IsOwnTimerProcedure(message->hwnd, message->wParam, procedure))
      procedure(message->hwnd, WM_TIMER, message->wParam, message->time);
    return 0;
  }
  // Thread messages have no window procedure to go to, so the program must handle them in its own
  // loop.
  if (message->hwnd == nullptr) return 0;
  return SendMessageW(message->hwnd, message->message, message->wParam, message->lParam);
}
