// This process's message queue: posted messages, requests from other processes, input, quit.
#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "hosts/host.h"
#include "platform/user.h"

namespace platform::user {

// What a GetMessageW or PeekMessageW call asks for.
struct MessageFilter {
  HWND window = nullptr;  // null: any window and thread messages
  UINT first = 0;
  UINT last = 0;  // 0 and 0: every message

  bool Accepts(HWND target, UINT message) const;
};

// Safe from any thread; wakes the host so a waiting loop picks the message up.
void EnqueuePosted(const MSG& message);

// Takes (or, without `remove`, copies) the oldest posted message that `filter` accepts.
std::optional<MSG> TakePosted(const MessageFilter& filter, bool remove);
bool AnyPosted();

// Work done on this thread at its next look at the queue, such as bringing a window forward for
// another process. Safe from any thread.
void EnqueueRequest(std::function<void()> request);
void RunRequests();

// Input events from the host, in the order they happened (this thread only).
std::deque<hosts::InputEvent>& PendingInput();

void RequestQuit(int exitCode);
// The exit code of a pending quit; with `remove` the quit is taken.
std::optional<int> TakeQuit(bool remove);

}  // namespace platform::user
