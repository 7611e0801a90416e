// In the page every window of the device is the page's own, so nothing is sent between processes;
// a window of another tab (see window_directory_web.cpp) is asked to come forward through the
// browser, which tells that tab's page.
#include <emscripten.h>

#include <cstdint>

#include "hosts/host.h"
#include "user/messages/message_queue.h"
#include "user/processes/foreground.h"
#include "user/processes/process_channel.h"
#include "user/processes/window_directory.h"
#include "user/processes/window_handle.h"
#include "user/windows/window_table.h"

namespace platform::user {

void OpenChannel() {}
void CloseChannel() {}
void RemoveChannelsOfEndedProcesses() {}

bool SendToOtherProcess(const ChannelPost&) { return false; }

bool AskToBringForward(HWND window, bool withPopups) {
  if (IsOwnHandle(window) || !IsPublishedWindow(window)) return false;
  EM_ASM({
    if (Module.trellinAskOtherTab) Module.trellinAskOtherTab($0 >>> 0, $1);
  }, reinterpret_cast<std::uintptr_t>(window), withPopups ? 1 : 0);
  return true;
}

}  // namespace platform::user

// The page calls this when another tab asked for one of this page's windows.
extern "C" EMSCRIPTEN_KEEPALIVE void trellin_bring_forward(std::uintptr_t handle, int withPopups) {
  const HWND window = reinterpret_cast<HWND>(handle);
  if (!platform::user::IsOwnHandle(window) || !platform::user::IsLiveWindow(window)) return;
  platform::user::EnqueueRequest([window, withPopups] { platform::user::BringForward(window, withPopups != 0); });
}
