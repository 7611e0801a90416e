// What a host provides to the shared core: a screen to show, input, a clock and a way to wait.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gdi/pixels/pixel_buffer.h"
#include "platform/base.h"

namespace platform::hosts {

// Milliseconds on the host's clock: real for a desktop window, virtual for a scripted run.
using Milliseconds = std::int64_t;

// One thing a person did. Pointer points are screen pixels; keys are virtual-key codes.
struct InputEvent {
  enum class Kind {
    PointerDown,
    PointerMove,
    PointerUp,
    KeyDown,
    KeyUp,
    FocusGained,  // the host window came to the front
    FocusLost,
    DismissBox,   // tap OK on the topmost message box
    CloseRequest, // the host window's close button: the program's windows are asked to close
  };
  Kind kind;
  POINT point{};
  WORD virtualKey = 0;
};

// A message box as the host may report it; owner is the owner window's title.
struct MessageBoxNote {
  bool hasOwner = false;
  std::string owner;
  std::string title;
  std::string text;
};

// What a host shows: the composed screen, the caption that names the program by its frontmost
// window as the phone's task list does (empty before there is one), and the damage: the
// rectangles of screen pixels that may differ from the last screen shown (all of it the first
// time); every other pixel is as it was. `screen` stays as it is, and alive, until the next
// ShowScreen or until the next WaitForInput returns, whichever comes first, so a host may read
// it while it waits instead of keeping a copy.
struct Display {
  const gdi::PixelBuffer& screen;
  std::string caption;
  std::vector<RECT> damage;
  // The texts the shown windows' last paints drew, bottom window first, each in its drawing order.
  const std::vector<std::u16string>& texts;
};

// The few things that differ between a desktop window and a scripted screen. Everything else
// (message order, timers, input routing, activation) is the core's, shared by every host.
class Host {
 public:
  virtual ~Host() = default;

  // Called from any thread: a message posted by a background thread is stamped with it.
  virtual Milliseconds Now() = 0;

  // The program has nothing left to handle. Blocks until input arrives (appended to `events`),
  // Wake() is called, or the clock reaches `deadline`; with no deadline only the first two.
  virtual void WaitForInput(std::optional<Milliseconds> deadline, std::vector<InputEvent>& events) = 0;

  // Ends a WaitForInput early; called from any thread when a message is posted.
  virtual void Wake() = 0;

  // The composed screen, or its caption, changed; never called with no damage.
  virtual void ShowScreen(const Display& display) = 0;

  // Another process asked for one of this process's windows to come forward.
  virtual void BringToFront() = 0;

  virtual void NoteMessageBox(const MessageBoxNote& note) = 0;
};

// The one line a host writes for a box it reports:
// message box: owner "Notes", title "Error", text "..." (owner none when there is none).
std::string DescribeMessageBox(const MessageBoxNote& note);

// The host the core uses. Until one is installed, a host without a screen or input runs on the
// real clock (what unit tests of the program get).
Host& CurrentHost();

// Installs `host` (the start-up code does, before WinMain); null goes back to the screenless host.
void InstallHost(std::unique_ptr<Host> host);

// Ends the process now with `exitCode`, after the actions registered with AtProcessEnd (the
// window layer takes this process's windows out of the device's window directory); a host calls
// it when its run is over while the program still runs.
[[noreturn]] void EndProcess(int exitCode);

// Runs `action` when EndProcess ends the process; registering the same action again adds nothing.
void AtProcessEnd(void (*action)());

}  // namespace platform::hosts
