// Window timers: each falls due every interval, and at most one WM_TIMER of it waits at a time.
#pragma once

#include <optional>

#include "hosts/host.h"
#include "user/messages/message_queue.h"

namespace platform::user {

// The WM_TIMER of the earliest timer due at `now` that `filter` accepts; with `remove` the
// timer's next tick is counted from `now`, so ticks missed while the program was busy make one.
std::optional<MSG> TakeDueTimer(const MessageFilter& filter, hosts::Milliseconds now, bool remove);

// When the next timer that `filter` accepts falls due, if any runs: a loop that waits for one
// window's timers waits for those alone, however overdue the others are.
std::optional<hosts::Milliseconds> NextTimerDue(const MessageFilter& filter);

void KillTimersOf(HWND window);

// Whether this process set the timer `id` of `window` with `procedure`: a WM_TIMER names the
// procedure it calls in its lParam, and only one of this process's own timers may be called.
bool IsOwnTimerProcedure(HWND window, UINT_PTR id, TIMERPROC procedure);

}  // namespace platform::user
