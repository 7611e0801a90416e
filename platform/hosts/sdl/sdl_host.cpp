// The desktop window host: the screen in an SDL window on the real clock. It sleeps in SDL's
// event wait until input, a wake-up or the next deadline, so an idle program costs no CPU.
#include <errno.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "device/motion_sensor.h"
#include "device/navigation_wheel.h"
#include "hosts/desktop_host.h"
#include "hosts/headless/device_commands.h"
#include "hosts/sdl/desktop_window.h"
#include "hosts/sdl/input_translator.h"
#include "hosts/sdl/recorded_steps.h"
#include "hosts/sdl/session_recorder.h"

namespace platform::hosts {
namespace {

using sdl::PhoneAction;

constexpr WORD kProgramIconGroup = 101;

// A recorded session tilts the phone as its replay will, waiting for the service's report, so
// that the program hears of the tilt before the next step in both.
void DoToPhone(const PhoneAction& action, bool recording) {
  switch (action.kind) {
    case PhoneAction::Kind::TurnWheel:
      device::TurnWheel(action.steps);
      return;
    case PhoneAction::Kind::PressWheel:
      device::PressWheel();
      return;
    case PhoneAction::Kind::Tilt:
      if (recording) {
        headless::TiltAndAwaitReport();
        return;
      }
      // The sensor service reports the tilt on its own time; the window is not held up for it.
      device::TiltPhone(std::chrono::milliseconds(0));
      return;
  }
}

// SDL's video for the life of the host; throws std::runtime_error saying why it cannot start.
class VideoSession {
 public:
  VideoSession() {
    // Signals keep their usual meaning (Ctrl+C ends the program), and a desktop compositor keeps
    // working while the window is up.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // A touch screen has no click that only brings a window forward: the tap that focuses the
    // window is a tap too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The window's own framebuffer takes the picture, with no graphics driver behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The host captures the pointer itself. SDL's own capture, refused to a window without the
    // keyboard focus, lets go of the desktop's hold on a press that leaves the window, and its
    // release then goes to another window.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    StartVideo();
  }
  ~VideoSession() { SDL_Quit(); }
  VideoSession(const VideoSession&) = delete;
  VideoSession& operator=(const VideoSession&) = delete;

 private:
  // Whether the Wayland client library has a socket to look for. Without WAYLAND_SOCKET or a
  // WAYLAND_DISPLAY that is a path, it looks in XDG_RUNTIME_DIR, and when that is not a folder's
  // path it writes "error: XDG_RUNTIME_DIR is invalid or not set" to standard error before SDL
  // hears of the failure: a line of its own ahead of the program's message.
  static bool WaylandHasSomewhereToLook() {
    const auto absolute = [](const char* path) { return path != nullptr && path[0] == '/'; };
    return SDL_getenv("WAYLAND_SOCKET") != nullptr || absolute(SDL_getenv("WAYLAND_DISPLAY")) ||
           absolute(SDL_getenv("XDG_RUNTIME_DIR"));
  }

  // Only a driver that shows the window to someone will do: when none starts, SDL would go on
  // drawing off screen, and the program would run where nobody can see it or close it. A driver
  // named in SDL_VIDEODRIVER is taken as asked.
  static void StartVideo() {
    if (SDL_getenv("SDL_VIDEODRIVER") != nullptr) {
      if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw std::runtime_error(SDL_GetError());
      return;
    }
    // A console without X or Wayland may still show the window through KMSDRM; a person who has
    // neither display hears only of those two.
    std::string failures;
    for (const char* driver : {"x11", "wayland", "KMSDRM"}) {
      const std::string name = driver;
      if (name == "wayland" && !WaylandHasSomewhereToLook()) continue;
      SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
      if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return;
      if (name != "KMSDRM") failures += (failures.empty() ? "" : "; ") + std::string(SDL_GetError());
    }
    const auto unset = [](const char* name) { return SDL_getenv(name) == nullptr || *SDL_getenv(name) == 0; };
    if (unset("DISPLAY") && unset("WAYLAND_DISPLAY"))
      throw std::runtime_error("there is no desktop here to open a window on (no X or Wayland display)");
    throw std::runtime_error("cannot open a window on the desktop's display (" + failures + ")");
  }
};

class SdlHost final : public Host {
 public:
  // With a recorder, the session is recorded into it.
  SdlHost(sdl::Extent screen, int zoom, std::unique_ptr<sdl::SessionRecorder> recorder)
      : window_(screen, zoom), caption_(program_invocation_short_name), recorder_(std::move(recorder)) {
    window_.SetCaption(caption_);
    if (const auto icon = sdl::LoadProgramIcon(kProgramIconGroup)) window_.SetIcon(*icon);
    const Uint32 registered = SDL_RegisterEvents(1);
    wakeEvent_ = registered == static_cast<Uint32>(-1) ? static_cast<Uint32>(SDL_USEREVENT) : registered;
  }

  Milliseconds Now() override { return recorder_ ? recorder_->Now() : RealNow(); }

  void WaitForInput(std::optional<Milliseconds> deadline, std::vector<InputEvent>& events) override {
    if (recorder_) return WaitForRecordedStep(deadline, events);
    for (;;) {
      std::vector<sdl::Translation> translations;
      const bool woken = TakeWindowEvents(deadline, translations);
      for (const sdl::Translation& translation : translations) {
        events.insert(events.end(), translation.input.begin(), translation.input.end());
        for (const PhoneAction& action : translation.phone) DoToPhone(action, false);
      }
      if (woken || !events.empty() || (deadline && Now() >= *deadline)) return;
    }
  }

  void Wake() override {
    // One wake-up waiting in SDL's queue is enough, however many threads post meanwhile.
    if (wakePending_.exchange(true)) return;
    SDL_Event event{};
    event.type = wakeEvent_;
    if (SDL_PushEvent(&event) <= 0) wakePending_ = false;
  }

  void ShowScreen(const Display& display) override {
    window_.SetCaption(display.caption.empty() ? caption_ : display.caption);
    window_.Show(display.screen, display.damage);
  }

  void BringToFront() override { window_.Raise(); }

  void NoteMessageBox(const MessageBoxNote& note) override { std::cerr << DescribeMessageBox(note) << std::endl; }

 private:
  using Clock = std::chrono::steady_clock;

  Milliseconds RealNow() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start_).count();
  }

  // Waits for the window's events until `deadline` on the real clock, then takes every event
  // there is, each one's translation in order; true when woken.
  bool TakeWindowEvents(std::optional<Milliseconds> deadline, std::vector<sdl::Translation>& translations) {
    SDL_Event event;
    bool got;
    if (!deadline) {
      got = SDL_WaitEvent(&event) != 0;
    } else if (const Milliseconds left = *deadline - RealNow(); left > 0) {
      got = SDL_WaitEventTimeout(&event, static_cast<int>(std::min<Milliseconds>(left, INT_MAX))) != 0;
    } else {
      got = SDL_PollEvent(&event) != 0;
    }
    bool woken = false;
    for (; got; got = SDL_PollEvent(&event) != 0) woken = Handle(event, translations) || woken;
    return woken;
  }

  // While recording, the program gets one step at a time, each at the clock its replay gives it.
  void WaitForRecordedStep(std::optional<Milliseconds> deadline, std::vector<InputEvent>& events) {
    for (;;) {
      sdl::RecordedStep step;
      switch (recorder_->Advance(deadline, RealNow(), step)) {
        case sdl::SessionRecorder::Progress::StepDue:
          events.insert(events.end(), step.input.begin(), step.input.end());
          if (step.phone) DoToPhone(*step.phone, true);
          return;
        case sdl::SessionRecorder::Progress::DeadlineReached:
          return;
        case sdl::SessionRecorder::Progress::NothingYet:
          break;
      }
      std::vector<sdl::Translation> translations;
      const bool woken = TakeWindowEvents(deadline, translations);
      for (const sdl::Translation& translation : translations) recorder_->Add(stepMaker_.StepsOf(translation), RealNow());
      if (woken) return;
    }
  }

  // Takes one SDL event; true for a wake-up.
  bool Handle(const SDL_Event& event, std::vector<sdl::Translation>& translations) {
    if (event.type == wakeEvent_) {
      wakePending_ = false;
      return true;
    }
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
      window_.Redraw();
    translator_.Translate(event, window_.View(), translations.emplace_back());
    CaptureWhilePressed(event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
    return false;
  }

  // While the mouse is pressed, the captured pointer keeps reporting beyond the window's edges
  // until the release. SDL captures only for the window with the keyboard focus, which a desktop
  // may give just after the press: the capture is tried again then. Uncaptured, the press ends
  // where the pointer leaves the window.
  void CaptureWhilePressed(bool focusGained) {
    const bool held = translator_.MousePressHeld();
    if (held && !captured_ && (!pressHeld_ || focusGained)) captured_ = SDL_CaptureMouse(SDL_TRUE) == 0;
    if (!held && captured_) {
      SDL_CaptureMouse(SDL_FALSE);
      captured_ = false;
    }
    pressHeld_ = held;
    translator_.SetCaptured(captured_);
  }

  VideoSession video_;
  sdl::DesktopWindow window_;
  std::string caption_;
  sdl::InputTranslator translator_;
  std::unique_ptr<sdl::SessionRecorder> recorder_;
  sdl::StepMaker stepMaker_;
  bool pressHeld_ = false;
  bool captured_ = false;
  Uint32 wakeEvent_ = 0;
  std::atomic<bool> wakePending_{false};
  Clock::time_point start_ = Clock::now();
};

}  // namespace

std::unique_ptr<Host> CreateDesktopHost(int screenWidth, int screenHeight, int zoom,
                                        const std::optional<SessionRecording>& recording) {
  const sdl::Extent screen{screenWidth, screenHeight};
  std::unique_ptr<sdl::SessionRecorder> recorder;
  try {
    // Before the window opens, so that a refused recording shows no window.
    if (recording) recorder = std::make_unique<sdl::SessionRecorder>(*recording, screen);
  } catch (const std::runtime_error& error) {
    std::cerr << program_invocation_short_name << ": cannot record the session: " << error.what() << std::endl;
    return nullptr;
  }
  try {
    return std::make_unique<SdlHost>(screen, zoom, std::move(recorder));
  } catch (const std::runtime_error& error) {
    // The recording this start made holds nothing of a session: a second try may have the name.
    if (recording) {
      std::error_code ignored;
      std::filesystem::remove(recording->file, ignored);
    }
    const char* name = program_invocation_short_name;
    std::cerr << name << ": " << error.what() << ".\nStart it from a desktop session, or play it without a window: "
              << name << " --headless --script FILE (" << name << " --help lists what a script holds)." << std::endl;
    return nullptr;
  }
}

}  // namespace platform::hosts
