// The device's directory of top-level windows, shared by its processes: one record file per
// window in a private folder, so FindWindowW sees the windows of every process of the device.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/base.h"

namespace platform::user {

struct PublishedWindow {
  HWND handle = nullptr;
  pid_t processId = 0;
  std::u16string className;
  std::u16string title;
};

// Records a window of this process (and opens this process's channel, so others can reach it).
void PublishWindow(HWND window, const std::u16string& className, const std::u16string& title);
void WithdrawWindow(HWND window);

// Takes every window of this process out of the directory and closes its channel; run at exit.
void LeaveWindowDirectory();

// The windows of live processes; records and sockets left behind by processes that have ended
// are removed.
std::vector<PublishedWindow> PublishedWindows();

// Whether `window` is recorded by a process that still runs.
bool IsPublishedWindow(HWND window);

}  // namespace platform::user
