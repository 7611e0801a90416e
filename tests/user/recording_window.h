// A window class whose procedure records every message, for tests of the window calls.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform.h"
#include "scripted_host.h"
#include "temporary_device.h"

namespace user_tests {

struct Received {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  long long time;
  RECT paintRect;  // for WM_PAINT: what BeginPaint reported
};

// Where CreateWindowExW puts a window; the default fills the work area.
struct Placement {
  int x = CW_USEDEFAULT;
  int y = CW_USEDEFAULT;
  int width = CW_USEDEFAULT;
  int height = CW_USEDEFAULT;
};

// A test's own handling of one message; nothing means "go on as the recorder does".
using Handler = std::function<std::optional<LRESULT>(HWND window, WPARAM wParam, LPARAM lParam)>;

inline constexpr const char16_t* recorderClass = u"Recorder";

// Each test gets a device of its own, a scripted host, an empty log and no handlers; the windows
// it made are destroyed afterwards.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  HWND MakeWindow(const char16_t* title, DWORD style = WS_VISIBLE, Placement placement = {});
  void Handle(UINT message, Handler handler);

  // Runs the usual message loop until WM_QUIT; returns its exit code.
  int RunLoop();

  // The recorded messages of these kinds, in order.
  std::vector<Received> Only(std::initializer_list<UINT> messages) const;
  std::vector<UINT> KindsOf(std::initializer_list<UINT> messages) const;
  void ClearLog();

  std::unique_ptr<testing_support::TemporaryDevice> device_;
  std::unique_ptr<testing_support::InstalledScriptedHost> host_;
  testing_support::ScriptedHost& host() { return **host_; }
};

}  // namespace user_tests
