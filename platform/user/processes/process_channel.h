// The channel between the processes of a device: one private datagram socket per process, over
// which a message is posted to another process's window or a window is asked to come forward.
#pragma once

#include "platform/user.h"

namespace platform::user {

struct ChannelPost {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Opens this process's socket and starts the thread that turns what arrives into posted
// messages and requests; later calls do nothing.
void OpenChannel();
void CloseChannel();

// Removes the sockets of processes that have ended without closing theirs (killed, say).
void RemoveChannelsOfEndedProcesses();

// Delivers to the process that made `post.window`; false when that window is not there.
bool SendToOtherProcess(const ChannelPost& post);

// Asks the process that made `window` to bring it (with its pop-ups, if asked) forward.
bool AskToBringForward(HWND window, bool withPopups);

}  // namespace platform::user
