// The browser host: the screen on the page's canvas, the page's input, the browser's clock, and a
// wait that gives the browser its turn (through Asyncify) until input comes or a timer is due.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "device/motion_sensor.h"
#include "device/navigation_wheel.h"
#include "gdi/pixels/pixel_buffer.h"
#include "hosts/desktop_host.h"
#include "os/output_lines.h"
#include "os/tasks.h"
#include "os/utf.h"

extern "C" {
// web_host.js
void trellin_web_open_screen(int width, int height);
void trellin_web_show(const std::uint32_t* rgba, int width, int left, int top, int right, int bottom);
void trellin_web_caption(const char* caption);
void trellin_web_frame_shown();
// Also counts the program's time since its last wait, and tells the page it is idle.
void trellin_web_wait(int milliseconds, double programMilliseconds);
void trellin_web_bring_to_front();
void trellin_web_message_box(const char* owner, const char* title, const char* text);
void trellin_web_screen_texts(const char* const* texts, int count);
}

namespace platform::hosts {
namespace {

// What the page's input does to the phone itself rather than to the program's windows.
struct PhoneAction {
  enum class Kind { TurnWheel, PressWheel, Tilt };
  Kind kind;
  LONG steps = 0;
};

// Whether `count` pixels are the same: sixteen at a time, without an early way out, so that the
// compiler compares them with wide instructions (the C library's memcmp goes byte by byte).
bool SamePixels(const std::uint32_t* first, const std::uint32_t* second, std::size_t count) {
  constexpr std::size_t kBlock = 16;
  std::size_t k = 0;
  for (; k + kBlock <= count; k += kBlock) {
    std::uint32_t difference = 0;
    for (std::size_t i = 0; i < kBlock; ++i) difference |= first[k + i] ^ second[k + i];
    if (difference != 0) return false;
  }
  for (; k < count; ++k)
    if (first[k] != second[k]) return false;
  return true;
}

class WebHost final : public Host {
 public:
  WebHost(int width, int height) { trellin_web_open_screen(width, height); }

  Milliseconds Now() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
  }

  void WaitForInput(std::optional<Milliseconds> deadline, std::vector<InputEvent>& events) override {
    // The program's own time, from the end of one wait to the start of the next, for the page's
    // benchmark to read (Module.trellinProgramMs); counted as it sleeps, in one call to the page.
    unreportedProgramMs_ +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - waitEnded_).count();
    for (;;) {
      RunPhoneActions();
      if (!input_.empty() || woken_) break;
      const Milliseconds now = Now();
      if (deadline && *deadline <= now) break;
      trellin_web_wait(deadline ? static_cast<int>(*deadline - now) : -1, std::exchange(unreportedProgramMs_, 0.0));
    }
    woken_ = false;
    events.insert(events.end(), input_.begin(), input_.end());
    input_.clear();
    waitEnded_ = std::chrono::steady_clock::now();
  }

  void Wake() override { woken_ = true; }

  void ShowScreen(const Display& display) override {
    const gdi::PixelBuffer& screen = display.screen;
    if (shown_.width != screen.width || shown_.height != screen.height) {
      // A new size: everything is new.
      shown_ = gdi::PixelBuffer(screen.width, screen.height, ~0u);
      rgba_.assign(screen.pixels.size(), 0);
    }
    bool anyChanged = false;
    for (const RECT& rect : display.damage) anyChanged = ShowChanges(screen, rect) || anyChanged;
    if (display.caption != caption_) {
      caption_ = display.caption;
      trellin_web_caption(caption_.c_str());
    }
    // The program repaints its frame every 25 ms; one that looks as the last did is not shown.
    if (anyChanged) trellin_web_frame_shown();
    if (display.texts != texts_) TellTexts(display.texts);
  }

  void BringToFront() override { trellin_web_bring_to_front(); }

  void NoteMessageBox(const MessageBoxNote& note) override {
    trellin_web_message_box(note.hasOwner ? note.owner.c_str() : nullptr, note.title.c_str(), note.text.c_str());
  }

  void Give(const InputEvent& event) { input_.push_back(event); }
  void Give(const PhoneAction& action) { phone_.push_back(action); }

 private:
  // Puts on the canvas the part of `rect` that differs from what it shows; false when none does.
  bool ShowChanges(const gdi::PixelBuffer& screen, const RECT& rect) {
    const std::size_t width = static_cast<std::size_t>(rect.right - rect.left);
    int top = rect.bottom, bottom = rect.top, left = rect.right, right = rect.left;
    for (int y = rect.top; y < rect.bottom; ++y) {
      const std::uint32_t* from = screen.row(y) + rect.left;
      std::uint32_t* last = shown_.row(y) + rect.left;
      if (SamePixels(from, last, width)) continue;
      int first = 0, end = static_cast<int>(width);
      while (from[first] == last[first]) ++first;
      while (from[end - 1] == last[end - 1]) --end;
      std::uint32_t* to = rgba_.data() + static_cast<std::size_t>(y) * screen.width + rect.left;
      // 0x00RRGGBB to the canvas's bytes R, G, B, A (a little-endian word 0xAABBGGRR).
      for (int x = first; x < end; ++x) {
        const std::uint32_t pixel = from[x];
        last[x] = pixel;
        to[x] = 0xFF000000u | ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
      }
      top = std::min(top, y);
      bottom = y + 1;
      left = std::min(left, static_cast<int>(rect.left) + first);
      right = std::max(right, static_cast<int>(rect.left) + end);
    }
    if (top >= bottom) return false;
    trellin_web_show(rgba_.data(), screen.width, left, top, right, bottom);
    return true;
  }

  // The page reads the shown texts out where they changed (its live region).
  void TellTexts(const std::vector<std::u16string>& texts) {
    texts_ = texts;
    std::vector<std::string> utf8;
    std::vector<const char*> pointers;
    for (const std::u16string& text : texts) utf8.push_back(os::ToUtf8(text));
    for (const std::string& text : utf8) pointers.push_back(text.c_str());
    trellin_web_screen_texts(pointers.data(), static_cast<int>(pointers.size()));
  }

  void RunPhoneActions() {
    const std::vector<PhoneAction> actions = std::move(phone_);
    phone_.clear();
    for (const PhoneAction& action : actions) {
      switch (action.kind) {
        case PhoneAction::Kind::TurnWheel:
          device::TurnWheel(action.steps);
          break;
        case PhoneAction::Kind::PressWheel:
          device::PressWheel();
          break;
        case PhoneAction::Kind::Tilt:
          // The sensor service, a task of the page, reports the tilt when the program next waits.
          device::TiltPhone(std::chrono::milliseconds(0));
          os::LetTasksRun();
          break;
      }
    }
  }

  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point waitEnded_ = start_;
  double unreportedProgramMs_ = 0;
  std::vector<InputEvent> input_;
  std::vector<PhoneAction> phone_;
  bool woken_ = false;
  gdi::PixelBuffer shown_;           // what the canvas shows, as the screen's pixels
  std::vector<std::uint32_t> rgba_;  // the same as the canvas's bytes
  std::string caption_;
  std::vector<std::u16string> texts_;  // the texts the page was last told
};

WebHost* webHost = nullptr;

// Input comes while the program sleeps in the browser: the sleep ends once the page's handler
// has returned (never inside it, which would run the program inside the handler).
void EndTheWait() {
  EM_ASM({ queueMicrotask(function() { if (Module.trellinWakeUp) Module.trellinWakeUp(); }); });
}

void Give(const InputEvent& event) {
  if (webHost == nullptr) return;
  webHost->Give(event);
  EndTheWait();
}

void Give(const PhoneAction& action) {
  if (webHost == nullptr) return;
  webHost->Give(action);
  EndTheWait();
}

}  // namespace

std::unique_ptr<Host> CreateDesktopHost(int screenWidth, int screenHeight, int,
                                        const std::optional<SessionRecording>& recording) {
  if (recording) {
    os::WriteErrorLine({"trellin: the page cannot record a session; record one in the desktop window"});
    return nullptr;
  }
  auto host = std::make_unique<WebHost>(screenWidth, screenHeight);
  webHost = host.get();
  return host;
}

}  // namespace platform::hosts

// What the page's script calls for the input it receives (web_host.js wakes the wait after each).
using platform::hosts::InputEvent;
using platform::hosts::PhoneAction;

extern "C" {

EMSCRIPTEN_KEEPALIVE void trellin_pointer(int kind, int x, int y) {
  static constexpr InputEvent::Kind kinds[] = {InputEvent::Kind::PointerDown, InputEvent::Kind::PointerMove,
                                               InputEvent::Kind::PointerUp};
  if (kind < 0 || kind > 2) return;
  InputEvent event{kinds[kind]};
  event.point = {x, y};
  platform::hosts::Give(event);
}

EMSCRIPTEN_KEEPALIVE void trellin_key(int down, int virtualKey) {
  InputEvent event{down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp};
  event.virtualKey = static_cast<WORD>(virtualKey);
  platform::hosts::Give(event);
}

EMSCRIPTEN_KEEPALIVE void trellin_focus(int gained) {
  platform::hosts::Give(InputEvent{gained ? InputEvent::Kind::FocusGained : InputEvent::Kind::FocusLost});
}

EMSCRIPTEN_KEEPALIVE void trellin_wheel(int steps) {
  platform::hosts::Give(PhoneAction{PhoneAction::Kind::TurnWheel, steps});
}

EMSCRIPTEN_KEEPALIVE void trellin_wheel_press() { platform::hosts::Give(PhoneAction{PhoneAction::Kind::PressWheel}); }

EMSCRIPTEN_KEEPALIVE void trellin_tilt() { platform::hosts::Give(PhoneAction{PhoneAction::Kind::Tilt}); }

}  // extern "C"
