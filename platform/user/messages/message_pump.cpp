// The next message in the order the phone delivers them.
#include "user/messages/message_pump.h"

#include <deque>
#include <vector>

#include "os/tasks.h"
#include "user/messages/input_routing.h"
#include "user/messages/timers.h"
#include "user/screen/composer.h"
#include "user/windows/window_table.h"

namespace platform::user {
namespace {

// Input already turned into messages (turning it has effects, so it happens once).
std::deque<MSG> readyInput;

bool AddressedToLiveTarget(const MSG& message) {
  return message.hwnd == nullptr || FindWindowRecord(message.hwnd) != nullptr;
}

std::optional<MSG> TakeInput(const MessageFilter& filter, bool remove) {
  for (;;) {
    for (auto message = readyInput.begin(); message != readyInput.end(); ++message) {
      if (!AddressedToLiveTarget(*message)) {
        readyInput.erase(message);
        break;
      }
      if (!filter.Accepts(message->hwnd, message->message)) continue;
      MSG taken = *message;
      if (remove) readyInput.erase(message);
      return taken;
    }
    if (PendingInput().empty()) return std::nullopt;
    const hosts::InputEvent event = PendingInput().front();
    PendingInput().pop_front();
    RouteInput(event, readyInput);
  }
}

std::optional<MSG> TakePostedToLiveTarget(const MessageFilter& filter, bool remove) {
  // Messages for windows destroyed since they were posted are dropped on the way out.
  for (;;) {
    std::optional<MSG> message = TakePosted(filter, remove);
    if (!message || AddressedToLiveTarget(*message)) return message;
    if (!remove) TakePosted(MessageFilter{message->hwnd, message->message, message->message}, true);
  }
}

std::optional<MSG> PaintMessage(const MessageFilter& filter, DWORD time) {
  for (HWND handle : WindowsTopFirst()) {
    const Window* window = FindWindowRecord(handle);
    if (!window->updateRegion.Empty() && filter.Accepts(handle, WM_PAINT))
      return MSG{handle, WM_PAINT, 0, 0, time, LastPointerPosition()};
  }
  return std::nullopt;
}

}  // namespace

std::optional<MSG> NextMessage(const MessageFilter& filter, bool remove, bool wait) {
  hosts::Host& host = hosts::CurrentHost();
  for (;;) {
    RunRequests();
    if (auto posted = TakePostedToLiveTarget(filter, remove)) return posted;
    if (auto input = TakeInput(filter, remove)) return input;
    const hosts::Milliseconds now = host.Now();
    if (!AnyPosted()) {
      if (auto quit = TakeQuit(remove))
        return MSG{nullptr, WM_QUIT, static_cast<WPARAM>(*quit), 0, static_cast<DWORD>(now), LastPointerPosition()};
    }
    if (auto paint = PaintMessage(filter, static_cast<DWORD>(now))) return paint;
    if (auto timer = TakeDueTimer(filter, now, remove)) {
      timer->pt = LastPointerPosition();
      return timer;
    }
    if (!wait) return std::nullopt;
    ShowScreenIfChanged();
    // In the page the device's other processes are tasks: they go on while this one waits.
    os::LetTasksRun();
    std::vector<hosts::InputEvent> events;
    host.WaitForInput(NextTimerDue(filter), events);
    PendingInput().insert(PendingInput().end(), events.begin(), events.end());
  }
}

}  // namespace platform::user
