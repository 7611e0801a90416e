// Closing the desktop window: each of the program's windows that no other owns is sent WM_CLOSE
// through the message loop, the default handling destroys it (its owned windows with it), and a
// message box that is up takes the request as Escape, closing nothing else.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform.h"
#include "scripted_host.h"
#include "temporary_device.h"
#include "user/processes/window_directory.h"
#include "user/screen/message_box.h"
#include "user/windows/window_table.h"

namespace desktop_tests {
namespace {

using platform::hosts::InputEvent;

// Plays a close request through a scripted host and records which windows get WM_CLOSE and
// WM_DESTROY, and in what order. Tests set the globals below, queue the request and then enter a
// message loop, their own or the message box's, in which it is delivered. The window procedure
// writes the log and can refuse the close or end the loop.
constexpr const char16_t* CLOSING_CLASS = u"ClosingWindow";

std::vector<std::pair<HWND, UINT>> closingLog;
bool refuseToClose = false;
HWND quitOnDestroy = nullptr;

// Logs before deciding, so a refused close still appears. Returning 0 for WM_CLOSE keeps the
// window, because it is DefWindowProcW that would destroy it.
LRESULT ClosingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE || message == WM_DESTROY) closingLog.emplace_back(window, message);
  if (message == WM_CLOSE && refuseToClose) return 0;
  if (message == WM_DESTROY && window == quitOnDestroy) PostQuitMessage(0);
  return DefWindowProcW(window, message, wParam, lParam);
}

class CloseRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The static runs the registration once for the whole process; registering the same class name
    // again would fail and give 0.
    static const ATOM registered = [] {
      WNDCLASSW windowClass{};
      windowClass.lpfnWndProc = ClosingProcedure;
      windowClass.lpszClassName = CLOSING_CLASS;
      return RegisterClassW(&windowClass);
    }();
    ASSERT_NE(registered, 0);
    closingLog.clear();
    refuseToClose = false;
    quitOnDestroy = nullptr;
  }

  void TearDown() override {
    // DestroyWindow sends no WM_CLOSE, so a window left up by refuseToClose goes as well.
    for (HWND window : platform::user::WindowsTopFirst()) DestroyWindow(window);
    platform::user::LeaveWindowDirectory();
  }

  // Without WS_CHILD in the style, the parent argument makes `owner` the owner, not the parent.
  HWND MakeWindow(const char16_t* title, HWND owner = nullptr) {
    return CreateWindowExW(0, CLOSING_CLASS, title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, owner, nullptr, nullptr, nullptr);
  }

  // Queues the request instead of giving it at once, so it has to be called before RunLoop or
  // MessageBoxW.
  void AskToClose() {
    (*host_)->Then([this] { (*host_)->GiveNow({InputEvent::Kind::CloseRequest}); });
  }

  int RunLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) != 0) DispatchMessageW(&message);
    // GetMessageW gives 0 for WM_QUIT, whose wParam is the code passed to PostQuitMessage.
    return static_cast<int>(message.wParam);
  }

  testing_support::TemporaryDevice device_;
  std::unique_ptr<testing_support::InstalledScriptedHost> host_ = std::make_unique<testing_support::InstalledScriptedHost>();
};

TEST_F(CloseRequestTest, ClosesEachUnownedWindowAndTheDefaultHandlingDestroysIt) {
  HWND first = MakeWindow(u"first");
  HWND owned = MakeWindow(u"owned", first);
  HWND second = MakeWindow(u"second");
  // The first window is closed last, so quitting on its destruction lets the loop live long enough
  // to handle both.
  quitOnDestroy = first;
  AskToClose();
  EXPECT_EQ(RunLoop(), 0);

  // The owned window gets no WM_CLOSE of its own; it is destroyed along with its owner, and its
  // WM_DESTROY comes before the owner's.
  EXPECT_EQ(closingLog, (std::vector<std::pair<HWND, UINT>>{{second, WM_CLOSE},
                                                      {second, WM_DESTROY},
                                                      {first, WM_CLOSE},
                                                      {owned, WM_DESTROY},
                                                      {first, WM_DESTROY}}));
  EXPECT_FALSE(IsWindow(first));
  EXPECT_FALSE(IsWindow(second));
  EXPECT_FALSE(IsWindow(owned));
}

TEST_F(CloseRequestTest, AWindowThatRefusesToCloseStays) {
  HWND window = MakeWindow(u"stubborn");
  refuseToClose = true;
  AskToClose();
  (*host_)->Quit();
  // Nothing is destroyed here, so no window posts a quit; the host's Quit is what ends this loop.
  RunLoop();
  EXPECT_EQ(closingLog, (std::vector<std::pair<HWND, UINT>>{{window, WM_CLOSE}}));
  EXPECT_TRUE(IsWindow(window));
}

struct BoxCase {
  const char* name;
  UINT type;
  int expected;
};

void PrintTo(const BoxCase& box, std::ostream* out) { *out << box.name; }

class CloseWithBoxTest : public CloseRequestTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(CloseWithBoxTest, TheBoxTakesItAsEscapeAndTheWindowsStay) {
  HWND window = MakeWindow(u"owner");
  AskToClose();
  EXPECT_EQ(MessageBoxW(window, u"text", u"Title", GetParam().type), GetParam().expected);
  EXPECT_TRUE(platform::user::OpenBoxes().empty());
  // An empty log shows that the owner was not even asked to close, while the box returned its
  // answer.
  EXPECT_TRUE(closingLog.empty());
  EXPECT_TRUE(IsWindow(window));
}

TEST_P(CloseWithBoxTest, ABoxBeforeAnyWindowEndsAsWell) {
  AskToClose();
  EXPECT_EQ(MessageBoxW(nullptr, u"text", u"Title", GetParam().type), GetParam().expected);
}

// Escape picks the answer that declines: Cancel or No where there is one, and OK when it is the
// sole button.
INSTANTIATE_TEST_SUITE_P(Boxes, CloseWithBoxTest,
                         ::testing::Values(BoxCase{"Ok", MB_OK, IDOK}, BoxCase{"OkCancel", MB_OKCANCEL, IDCANCEL},
                                           BoxCase{"YesNo", MB_YESNO, IDNO}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktop_tests
