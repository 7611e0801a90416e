// The phone's navigation wheel: the host turns and presses it, and the library that has taken
// it over hears it.
#include "device/navigation_wheel.h"

#include <mutex>
#include <optional>

namespace platform::device {
namespace {

std::mutex wheelMutex;
std::optional<TrellinWheelListener> wheelListener;

std::optional<TrellinWheelListener> CurrentListener() {
  std::lock_guard lock(wheelMutex);
  return wheelListener;
}

}  // namespace

void TurnWheel(LONG steps) {
  if (auto listener = CurrentListener(); listener && listener->turned && steps != 0)
    listener->turned(listener->context, steps);
}

void PressWheel() {
  if (auto listener = CurrentListener(); listener && listener->pressed) listener->pressed(listener->context);
}

void ListenToWheel(const TrellinWheelListener* listener) {
  std::lock_guard lock(wheelMutex);
  if (listener)
    wheelListener = *listener;
  else
    wheelListener.reset();
}

}  // namespace platform::device
