// The next message in the order the phone delivers them.
#pragma once

#include <optional>

#include "user/messages/message_queue.h"

namespace platform::user {

// Requests of other processes and threads run first; then come posted messages in order, input,
// WM_QUIT once nothing posted is left, WM_PAINT while a window has an update region, and WM_TIMER
// of a due timer. With `wait`, waits for the host until one of them is there.
std::optional<MSG> NextMessage(const MessageFilter& filter, bool remove, bool wait);

}  // namespace platform::user
