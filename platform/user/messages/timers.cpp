// Window timers: SetTimer, KillTimer and the WM_TIMER they make.
#include "user/messages/timers.h"

#include <algorithm>
#include <vector>

#include "platform/errors.h"
#include "user/windows/window_table.h"

namespace platform::user {
namespace {

// The phone's shortest timer interval; a shorter one would keep the queue busy forever.
constexpr UINT kShortestInterval = 10;
// Timers without a window get identifiers of their own, counted from here.
constexpr UINT_PTR kFirstThreadTimerId = 0x7FFF0000;

// `window` and `id` together identify a timer, so two windows can use the same id. `due` is a
// point in host time, not a remaining delay.
struct Timer {
  HWND window;
  UINT_PTR id;
  UINT interval;
  TIMERPROC procedure;
  hosts::Milliseconds due;
};

// The list has no lock, unlike the message queue, so it belongs to the thread that runs the
// message loop.
std::vector<Timer>& Timers() {
  static std::vector<Timer> timers;
  return timers;
}

UINT_PTR nextThreadTimerId = kFirstThreadTimerId;

}  // namespace

// WM_TIMER is made on demand here and not stored in the queue. Between timers due at the same
// moment, the one earlier in the list wins.
std::optional<MSG> TakeDueTimer(const MessageFilter& filter, hosts::Milliseconds now, bool remove) {
  Timer* earliest = nullptr;
  for (Timer& timer : Timers())
    if (timer.due <= now && filter.Accepts(timer.window, WM_TIMER) && (earliest == nullptr || timer.due < earliest->due))
      earliest = &timer;
  if (earliest == nullptr) return std::nullopt;
  MSG message{earliest->window, WM_TIMER, earliest->id, reinterpret_cast<LPARAM>(earliest->procedure),
              static_cast<DWORD>(now), {}};
  // With interval 100, due 1000 and now 1350, the next tick is at 1450; ticks at 1100, 1200 and
  // 1300 are not made up.
  if (remove) earliest->due = now + earliest->interval;
  return message;
}

// The result may already lie in the past, and it is empty when no timer fits the filter.
std::optional<hosts::Milliseconds> NextTimerDue(const MessageFilter& filter) {
  std::optional<hosts::Milliseconds> next;
  for (const Timer& timer : Timers())
    if (filter.Accepts(timer.window, WM_TIMER) && (!next || timer.due < *next)) next = timer.due;
  return next;
}

void KillTimersOf(HWND window) {
  std::erase_if(Timers(), [window](const Timer& timer) { return timer.window == window; });
}

// All three values must match at dispatch time, so a message taken before its timer was killed, or
// set again with another procedure, no longer leads to a call.
bool IsOwnTimerProcedure(HWND window, UINT_PTR id, TIMERPROC procedure) {
  return std::any_of(Timers().begin(), Timers().end(), [&](const Timer& timer) {
    return timer.window == window && timer.id == id && timer.procedure == procedure;
  });
}

}  // namespace platform::user

UINT_PTR SetTimer(HWND window, UINT_PTR timerId, UINT elapse, TIMERPROC timerProc) {
  using namespace platform::user;
  if (window != nullptr && FindWindowRecord(window) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  auto& timers = Timers();
  // Looks up by the id passed in, since `timerId` may change below and the search is then made
  // again with the new one.
  const auto named = [&](UINT_PTR id) {
    return std::find_if(timers.begin(), timers.end(), [&](const Timer& timer) { return timer.window == window && timer.id == id; });
  };
  // A thread timer keeps its identifier when it is set again; any other gets a new one.
  if (window == nullptr && (timerId == 0 || named(timerId) == timers.end())) timerId = nextThreadTimerId++;
  // An `elapse` of 0 or 5 becomes 10.
  const UINT interval = std::max(elapse, kShortestInterval);
  const platform::hosts::Milliseconds due = platform::hosts::CurrentHost().Now() + interval;
  const auto existing = named(timerId);
  // Setting a running timer again replaces its interval and procedure and restarts its wait from
  // now.
  if (existing != timers.end()) {
    *existing = Timer{window, timerId, interval, timerProc, due};
  } else {
    timers.push_back(Timer{window, timerId, interval, timerProc, due});
  }
  // A window timer is known by the caller's own id, so 1 just reports success; a thread timer's id
  // must be kept for KillTimer.
  return window == nullptr ? timerId : 1;
}

BOOL KillTimer(HWND window, UINT_PTR timerId) {
  using namespace platform::user;
  if (window != nullptr && FindWindowRecord(window) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // As WM_TIMER is made from this list, removing the entry also cancels a tick that was due but
  // not yet taken.
  const auto removed = std::erase_if(Timers(), [&](const Timer& timer) {
    return timer.window == window && timer.id == timerId;
  });
  if (removed == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}
