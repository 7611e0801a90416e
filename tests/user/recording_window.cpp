// A window class whose procedure records every message, for tests of the window calls.
#include "recording_window.h"

#include <filesystem>

#include "device/device.h"
#include "platform/gdi.h"
#include "user/processes/window_directory.h"
#include "user/windows/window_table.h"

namespace user_tests {
namespace {

// Log and handler table sit at file scope because a window procedure is a plain function with no
// access to the fixture. SetUp empties both, messages to windows from MakeWindow then pass through
// RecordingProcedure into the log, and Only and KindsOf read it back. Every window of the class
// shares both.
std::vector<Received> received;
std::map<UINT, Handler> handlers;

LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Received entry{window, message, wParam, lParam, static_cast<long long>(platform::hosts::CurrentHost().Now()), {}};
  // BeginPaint runs before the entry is stored, so messages it sends are logged ahead of the
  // WM_PAINT. With a WM_PAINT handler set, paintRect stays zero and the handler must do the
  // painting calls itself.
  if (message == WM_PAINT && !handlers.contains(WM_PAINT)) {
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    entry.paintRect = paint.rcPaint;
    EndPaint(window, &paint);
    received.push_back(entry);
    return 0;
  }
  // Logged before the handler runs, so messages the handler sends come later in the log.
  received.push_back(entry);
  if (auto handler = handlers.find(message); handler != handlers.end())
    if (auto result = handler->second(window, wParam, lParam)) return *result;
  return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterOnce() {
  // The static initializer registers once per process; registering the same class name again would
  // fail.
  static const ATOM atom = [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = RecordingProcedure;
    windowClass.lpszClassName = recorderClass;
    return RegisterClassW(&windowClass);
  }();
  ASSERT_NE(atom, 0);
}

}  // namespace

void WindowTest::SetUp() {
  device_ = std::make_unique<testing_support::TemporaryDevice>();
  host_ = std::make_unique<testing_support::InstalledScriptedHost>();
  received.clear();
  handlers.clear();
  RegisterOnce();
}

void WindowTest::TearDown() {
  // Handlers may capture locals of the finished test body, so they go before DestroyWindow sends
  // further messages.
  handlers.clear();
  for (HWND window : platform::user::WindowsTopFirst()) DestroyWindow(window);
  // Whatever a failed test left queued goes with it.
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
  // Cleared last because destroying the windows logs messages too.
  received.clear();
  // The next test has a device of its own; this process's channel goes with this one.
  platform::user::LeaveWindowDirectory();
  std::error_code ignored;
  std::filesystem::remove_all(platform::device::RuntimeFolder(), ignored);
  host_.reset();
  device_.reset();
}

HWND WindowTest::MakeWindow(const char16_t* title, DWORD style, Placement placement) {
  HWND window = CreateWindowExW(0, recorderClass, title, style, placement.x, placement.y,
                                placement.width, placement.height, nullptr, nullptr, nullptr, nullptr);
  EXPECT_NE(window, nullptr);
  return window;
}

// Keyed by message alone: it serves every recorder window, and a second call replaces the first
// handler.
void WindowTest::Handle(UINT message, Handler handler) { handlers[message] = std::move(handler); }

int WindowTest::RunLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) != 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

// Keeps log order and repeats, whatever the order of the arguments: a log of A, B, A asked for {B,
// A} gives A, B, A.
std::vector<Received> WindowTest::Only(std::initializer_list<UINT> messages) const {
  std::vector<Received> selected;
  for (const Received& entry : received)
    if (std::find(messages.begin(), messages.end(), entry.message) != messages.end()) selected.push_back(entry);
  return selected;
}

std::vector<UINT> WindowTest::KindsOf(std::initializer_list<UINT> messages) const {
  std::vector<UINT> kinds;
  for (const Received& entry : Only(messages)) kinds.push_back(entry.message);
  return kinds;
}

void WindowTest::ClearLog() { received.clear(); }

}  // namespace user_tests
