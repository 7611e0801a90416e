// A plain window for the device tests, and reading what has been posted to it.
#include "test_window.h"

#include <thread>

namespace device_testing {

// Makes windows of one shared class and drains their queues. The class is registered once per
// process, because registering the same name again would fail; later calls reuse that result.
HWND MakeTestWindow() {
  static const ATOM registered = [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.lpszClassName = u"DeviceTestWindow";
    return RegisterClassW(&windowClass);
  }();
  if (registered == 0) return nullptr;
  return CreateWindowExW(0, u"DeviceTestWindow", u"Device test", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                         CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
}

std::vector<MSG> TakeMessages(HWND window, UINT first, UINT last) {
  std::vector<MSG> taken;
  MSG message;
  while (PeekMessageW(&message, window, first, last, PM_REMOVE)) taken.push_back(message);
  return taken;
}

std::vector<MSG> AwaitMessages(HWND window, UINT first, UINT last, std::size_t count) {
  std::vector<MSG> taken;
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The loop ends at the count or after 30 seconds, so a short result means that messages never
  // came.
  while (taken.size() < count && std::chrono::steady_clock::now() < guard) {
    auto now = TakeMessages(window, first, last);
    taken.insert(taken.end(), now.begin(), now.end());
    if (taken.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // A last look picks up extras: a caller that awaits 1 message and gets 2 can see the surplus.
  auto rest = TakeMessages(window, first, last);
  taken.insert(taken.end(), rest.begin(), rest.end());
  return taken;
}

}  // namespace device_testing
