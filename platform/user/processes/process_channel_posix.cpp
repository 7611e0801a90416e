// The channel between the processes of a device: one private datagram socket per process.
#include "user/processes/process_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "device/device.h"
#include "hosts/host.h"
#include "user/messages/message_queue.h"
#include "user/processes/foreground.h"
#include "user/processes/window_directory.h"
#include "user/processes/window_handle.h"
#include "user/windows/window_table.h"

namespace platform::user {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kDatagramMagic = 0x4E4C5254;  // "TRLN"
enum class DatagramKind : std::uint32_t { Post = 1, BringForward = 2 };
constexpr std::uint32_t kWithPopupsFlag = 1;

struct Datagram {
  std::uint32_t magic;
  DatagramKind kind;
  std::uint64_t window;
  std::uint32_t message;
  std::uint32_t flags;
  std::uint64_t wParam;
  std::int64_t lParam;
};

struct Channel {
  std::mutex mutex;
  int socket = -1;
  int stop = -1;
  fs::path path;
  std::thread reader;
  bool exitHookSet = false;
};

// Never destroyed: the reader thread may still run while static objects go away at exit.
Channel& TheChannel() {
  static Channel* channel = new Channel;
  return *channel;
}

fs::path ChannelsFolder() {
  const fs::path folder = device::RuntimeFolder() / "channels";
  device::MakePrivateFolder(folder);
  return folder;
}

fs::path SocketPath(HandleOrigin origin) {
  return ChannelsFolder() / (std::to_string(origin.processId) + "-" + std::to_string(origin.salt) + ".socket");
}

bool FillAddress(const fs::path& path, sockaddr_un& address) {
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  const std::string text = path.string();
  if (text.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return true;
}

// What another process may post: the program's own messages (WM_USER and up, whose meaning is
// the program's), and the system's input and command messages, which carry no pointer. The rest
// carry pointers into the receiver (WM_CREATE's CREATESTRUCT, WM_TIMER's procedure), which the
// real system never lets a post carry, or stand for what only the receiver's own platform does
// (WM_PAINT, WM_DESTROY, WM_ACTIVATE).
bool MayComeFromAnotherProcess(UINT message) {
  switch (message) {
    case WM_NULL:
    case WM_CLOSE:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
    case WM_COMMAND:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      return true;
    default:
      return message >= WM_USER;
  }
}

void Deliver(const Datagram& datagram) {
  const HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(datagram.window));
  if (!IsOwnHandle(window) || !IsLiveWindow(window)) return;
  if (datagram.kind == DatagramKind::Post) {
    if (!MayComeFromAnotherProcess(datagram.message)) return;
    PostMessageW(window, datagram.message, static_cast<WPARAM>(datagram.wParam),
                 static_cast<LPARAM>(datagram.lParam));
  } else if (datagram.kind == DatagramKind::BringForward) {
    const bool withPopups = (datagram.flags & kWithPopupsFlag) != 0;
    EnqueueRequest([window, withPopups] { BringForward(window, withPopups); });
  }
}

void ReadDatagrams(int socket, int stop) {
  pollfd watched[2] = {{socket, POLLIN, 0}, {stop, POLLIN, 0}};
  for (;;) {
    if (poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if ((watched[1].revents & POLLIN) != 0) return;
    Datagram datagram{};
    const ssize_t size = recv(socket, &datagram, sizeof datagram, MSG_DONTWAIT);
    // Anything of another size or without the mark is not ours and is dropped.
    if (size == static_cast<ssize_t>(sizeof datagram) && datagram.magic == kDatagramMagic) Deliver(datagram);
  }
}

// A socket nobody reads any more refuses a connection: its process has ended (or closed it).
bool IsAbandoned(const fs::path& path) {
  struct stat status {};
  sockaddr_un address{};
  if (lstat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) || status.st_uid != getuid() ||
      !FillAddress(path, address))
    return false;
  const int probe = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  const bool refused = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
                       errno == ECONNREFUSED;
  close(probe);
  return refused;
}

bool Send(HWND window, const Datagram& datagram) {
  if (!IsPublishedWindow(window)) return false;
  sockaddr_un address{};
  const fs::path path = SocketPath(OriginOf(window));
  if (!FillAddress(path, address)) return false;
  const int sender = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (sender < 0) return false;
  const ssize_t sent = sendto(sender, &datagram, sizeof datagram, MSG_DONTWAIT,
                              reinterpret_cast<const sockaddr*>(&address), sizeof address);
  close(sender);
  return sent == static_cast<ssize_t>(sizeof datagram);
}

// Windows still open when the process ends leave the directory with it.
void LeaveAtExit() { LeaveWindowDirectory(); }

}  // namespace

void OpenChannel() {
  Channel& channel = TheChannel();
  std::lock_guard lock(channel.mutex);
  if (channel.socket >= 0) return;
  const fs::path path = SocketPath(OwnOrigin());
  sockaddr_un address{};
  if (!FillAddress(path, address)) {
    std::cerr << "window channel: the path " << path << " is too long for a socket" << std::endl;
    return;
  }
  const int receiver = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (receiver < 0) return;
  unlink(path.c_str());
  // The folder is private to the user; the socket itself is made private too.
  const mode_t oldMask = umask(0177);
  const int bound = bind(receiver, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  umask(oldMask);
  const int stop = bound == 0 ? eventfd(0, EFD_CLOEXEC) : -1;
  if (stop < 0) {
    std::cerr << "window channel: cannot open " << path << ": " << std::strerror(errno) << std::endl;
    close(receiver);
    return;
  }
  channel.socket = receiver;
  channel.stop = stop;
  channel.path = path;
  channel.reader = std::thread(ReadDatagrams, receiver, stop);
  if (!channel.exitHookSet) {
    channel.exitHookSet = true;
    std::atexit(LeaveAtExit);
    hosts::AtProcessEnd(LeaveAtExit);
  }
}

void CloseChannel() {
  Channel& channel = TheChannel();
  std::lock_guard lock(channel.mutex);
  if (channel.socket < 0) return;
  const std::uint64_t one = 1;
  if (write(channel.stop, &one, sizeof one) == sizeof one && channel.reader.joinable()) channel.reader.join();
  if (channel.reader.joinable()) channel.reader.detach();
  close(channel.socket);
  close(channel.stop);
  unlink(channel.path.c_str());
  channel.socket = channel.stop = -1;
}

void RemoveChannelsOfEndedProcesses() {
  try {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(ChannelsFolder(), error))
      if (entry.path().extension() == ".socket" && IsAbandoned(entry.path())) unlink(entry.path().c_str());
  } catch (const std::exception&) {
    // Tidying only: what cannot be looked at now is cleared by a later look.
  }
}

bool SendToOtherProcess(const ChannelPost& post) {
  Datagram datagram{kDatagramMagic, DatagramKind::Post, reinterpret_cast<std::uintptr_t>(post.window),
                    post.message, 0, static_cast<std::uint64_t>(post.wParam), static_cast<std::int64_t>(post.lParam)};
  try {
    return Send(post.window, datagram);
  } catch (const std::exception&) {
    return false;
  }
}

bool AskToBringForward(HWND window, bool withPopups) {
  Datagram datagram{kDatagramMagic, DatagramKind::BringForward, reinterpret_cast<std::uintptr_t>(window), 0,
                    withPopups ? kWithPopupsFlag : 0, 0, 0};
  try {
    return Send(window, datagram);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace platform::user
