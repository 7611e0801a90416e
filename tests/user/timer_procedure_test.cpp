// A WM_TIMER names in its lParam the procedure it calls, and anyone can post one: only a
// procedure this process gave SetTimer for that very timer is ever called.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "recording_window.h"

namespace user_tests {
namespace {

std::vector<std::string> calls;

void CALLBACK OwnProcedure(HWND, UINT, UINT_PTR id, DWORD) { calls.push_back("own " + std::to_string(id)); }
void CALLBACK ForgedProcedure(HWND, UINT, UINT_PTR id, DWORD) { calls.push_back("forged " + std::to_string(id)); }

LPARAM Address(TIMERPROC procedure) { return reinterpret_cast<LPARAM>(procedure); }

struct PostedTimerCase {
  const char* name;
  bool killFirst;           // the timer is killed before the message comes
  bool toTheOtherWindow;    // the message names a window that has no timer
  UINT_PTR id;
  TIMERPROC procedure;
  std::vector<std::string> expected;
};

void PrintTo(const PostedTimerCase& posted, std::ostream* out) { *out << posted.name; }

class PostedTimerTest : public WindowTest, public ::testing::WithParamInterface<PostedTimerCase> {};

TEST_P(PostedTimerTest, CallsOnlyAProcedureSetForThatTimer) {
  const PostedTimerCase& posted = GetParam();
  HWND window = MakeWindow(u"timed");
  HWND other = MakeWindow(u"untimed");
  SetTimer(window, 1, 1000, OwnProcedure);
  if (posted.killFirst) KillTimer(window, 1);
  calls.clear();
  const HWND target = posted.toTheOtherWindow ? other : window;
  ASSERT_TRUE(PostMessageW(target, WM_TIMER, posted.id, Address(posted.procedure)));
  MSG message;
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  ASSERT_EQ(message.lParam, Address(posted.procedure)) << "not the posted message";
  DispatchMessageW(&message);
  EXPECT_EQ(calls, posted.expected);
  KillTimer(window, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, PostedTimerTest,
    ::testing::Values(PostedTimerCase{"TheTimersOwnProcedure", false, false, 1, OwnProcedure, {"own 1"}},
                      PostedTimerCase{"AProcedureNoTimerWasSetWith", false, false, 1, ForgedProcedure, {}},
                      PostedTimerCase{"TheProcedureUnderAnotherTimerId", false, false, 2, OwnProcedure, {}},
                      PostedTimerCase{"TheProcedureOfAKilledTimer", true, false, 1, OwnProcedure, {}},
                      PostedTimerCase{"TheProcedureForAnotherWindow", false, true, 1, OwnProcedure, {}}),
    [](const auto& info) { return info.param.name; });

// The timers themselves still call their procedures, a window's and a thread's alike.
TEST_F(WindowTest, ATimerThatFallsDueCallsItsProcedure) {
  HWND window = MakeWindow(u"ticking");
  SetTimer(window, 7, 20, OwnProcedure);
  const UINT_PTR threadTimer = SetTimer(nullptr, 0, 20, OwnProcedure);
  calls.clear();
  host().AdvanceNow(20);
  MSG message;
  while (PeekMessageW(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) DispatchMessageW(&message);
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ(calls, (std::vector<std::string>{"own " + std::to_string(threadTimer), "own 7"}));
  KillTimer(window, 7);
  KillTimer(nullptr, threadTimer);
}

// A thread timer set again under its identifier is the same timer, due anew: one tick, and none
// once it is killed.
TEST_F(WindowTest, SettingAThreadTimerAgainReplacesIt) {
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, OwnProcedure);
  ASSERT_NE(timer, 0u);
  host().AdvanceNow(10);
  EXPECT_EQ(SetTimer(nullptr, timer, 20, OwnProcedure), timer);
  calls.clear();
  MSG message;
  host().AdvanceNow(10);
  EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) << "the first setting is gone";
  host().AdvanceNow(10);
  while (PeekMessageW(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) DispatchMessageW(&message);
  EXPECT_EQ(calls, (std::vector<std::string>{"own " + std::to_string(timer)}));
  EXPECT_TRUE(KillTimer(nullptr, timer));
  host().AdvanceNow(100);
  EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) << "no timer is left to tick";
}

TEST_F(WindowTest, TimersOfAWindowThatDoesNotExistAreRefused) {
  HWND gone = MakeWindow(u"gone");
  ASSERT_TRUE(DestroyWindow(gone));
  SetLastError(0);
  EXPECT_EQ(SetTimer(gone, 1, 20, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  SetLastError(0);
  EXPECT_FALSE(KillTimer(gone, 1));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

}  // namespace
}  // namespace user_tests
