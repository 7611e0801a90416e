// Messages posted from another thread of the process reach the loop, which waits on the real
// clock of the screenless host until they come.
#include <gtest/gtest.h>

#include <thread>

#include "platform.h"
#include "temporary_device.h"

namespace {

constexpr UINT notification = WM_USER + 7;

LRESULT Quiet(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(CrossThreadPostTest, MessagesPostedFromAnotherThreadArriveInOrder) {
  testing_support::TemporaryDevice device;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Quiet;
  windowClass.lpszClassName = u"Watched";
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  HWND window = CreateWindowExW(0, u"Watched", u"watched", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);

  std::thread watcher([window] {
    for (WPARAM i = 1; i <= 3; ++i) EXPECT_TRUE(PostMessageW(window, notification, i, 0));
    EXPECT_FALSE(PostMessageW(reinterpret_cast<HWND>(2), notification, 0, 0));
  });
  std::vector<WPARAM> received;
  MSG message;
  while (received.size() < 3 && GetMessageW(&message, nullptr, 0, 0) > 0)
    if (message.message == notification) received.push_back(message.wParam);
  watcher.join();
  EXPECT_EQ(received, (std::vector<WPARAM>{1, 2, 3}));
  DestroyWindow(window);
}

}  // namespace
