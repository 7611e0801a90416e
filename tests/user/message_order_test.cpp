// The order in which the queue hands out posted messages, input, quit, paints and timers.
#include <gtest/gtest.h>

#include "recording_window.h"

namespace user_tests {
namespace {

using testing_support::ScriptedHost;
using platform::hosts::InputEvent;

// Checks the order and the times at which the message queue hands out its messages. Tests either
// let RunLoop dispatch to the windows and compare the recorded log, or call PeekMessageW and
// GetMessageW themselves to see one message at a time. Time is virtual: it moves when the script
// waits, stalls or advances it, so timer ticks can be compared exactly. A new window starts with a
// paint pending, which many tests clear first with UpdateWindow or ValidateRect.
constexpr UINT firstPosted = WM_USER + 1;
constexpr UINT secondPosted = WM_USER + 2;

class MessageOrderTest : public WindowTest {};

TEST_F(MessageOrderTest, PostedComeBeforeInputBeforePaintBeforeTimer) {
  HWND window = MakeWindow(u"order");
  UpdateWindow(window);
  SetTimer(window, 1, 10, nullptr);
  // Everything falls due in the same idle moment: the clock passes the timer, and the rest waits.
  host()
      .Then([&] {
        // The paint is requested first and the input comes last, yet the expected order differs,
        // so the queue must sort by kind and not by arrival.
        InvalidateRect(window, nullptr, FALSE);
        PostMessageW(window, firstPosted, 0, 0);
        PostMessageW(window, secondPosted, 0, 0);
        // Makes the 10 ms timer due within this step, before the loop can look at the queue again.
        host().AdvanceNow(10);
        host().GiveNow({InputEvent::Kind::PointerDown, {5, 100}});
      })
      .Then([&] { KillTimer(window, 1); })
      .Quit();
  ClearLog();
  RunLoop();
  EXPECT_EQ(KindsOf({firstPosted, secondPosted, WM_LBUTTONDOWN, WM_PAINT, WM_TIMER}),
            (std::vector<UINT>{firstPosted, secondPosted, WM_LBUTTONDOWN, WM_PAINT, WM_TIMER}));
}

TEST_F(MessageOrderTest, QuitComesOnceThePostedMessagesAreDrainedAndCarriesTheExitCode) {
  HWND window = MakeWindow(u"quit");
  UpdateWindow(window);
  host().Then([&] {
    PostMessageW(window, firstPosted, 0, 0);
    PostQuitMessage(7);
    // Posted after the quit request but still delivered before the quit, which waits until no
    // posted message is left.
    PostMessageW(window, secondPosted, 0, 0);
    InvalidateRect(window, nullptr, FALSE);
  });
  ClearLog();
  // The result is the code given to PostQuitMessage, so the loop ended by that quit and not by a
  // scripted one.
  EXPECT_EQ(RunLoop(), 7);
  EXPECT_EQ(KindsOf({firstPosted, secondPosted, WM_PAINT}), (std::vector<UINT>{firstPosted, secondPosted}));
  // The paint still waits after the quit; it is not lost.
  MSG next;
  ASSERT_TRUE(PeekMessageW(&next, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(next.message, static_cast<UINT>(WM_PAINT));
  EXPECT_EQ(next.hwnd, window);
}

TEST_F(MessageOrderTest, ManyInvalidationsMakeOnePaintOfTheirUnion) {
  HWND window = MakeWindow(u"burst", WS_VISIBLE, {0, 0, 480, 640});
  UpdateWindow(window);
  host()
      .Then([&] {
        for (int i = 0; i < 40; ++i) {
          RECT strip{i * 10, i * 5, i * 10 + 20, i * 5 + 8};
          InvalidateRect(window, &strip, FALSE);
        }
      })
      .Quit();
  ClearLog();
  RunLoop();
  const auto paints = Only({WM_PAINT});
  ASSERT_EQ(paints.size(), 1u);
  // The first strip starts at 0, 0. The last, with i = 39, ends at 390 + 20 = 410 and 195 + 8 =
  // 203.
  const RECT expected{0, 0, 410, 203};
  EXPECT_TRUE(EqualRect(&paints[0].paintRect, &expected))
      << paints[0].paintRect.left << "," << paints[0].paintRect.top << "," << paints[0].paintRect.right << ","
      << paints[0].paintRect.bottom;
}

TEST_F(MessageOrderTest, InvalidatingPostsNothingAndAHiddenWindowIsNotPainted) {
  HWND hidden = MakeWindow(u"hidden", 0);
  // The invalidation leaves nothing behind on a hidden window, so the peek below finds no paint;
  // showing the window is what creates one.
  InvalidateRect(hidden, nullptr, FALSE);
  MSG message;
  EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
  ShowWindow(hidden, SW_SHOW);
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_PAINT));
}

TEST_F(MessageOrderTest, PeekWithoutRemovingLeavesTheMessageAndFiltersByWindowAndRange) {
  HWND first = MakeWindow(u"first");
  HWND second = MakeWindow(u"second");
  // Without these validations both windows' first paints would also wait, and the final peek would
  // find one instead of an empty queue.
  ValidateRect(first, nullptr);
  ValidateRect(second, nullptr);
  PostMessageW(first, firstPosted, 1, 0);
  PostMessageW(second, secondPosted, 2, 0);
  MSG message;
  // The window filter skips the older message to the first window. Nothing is removed, so the next
  // peek can find the same message by its number.
  ASSERT_TRUE(PeekMessageW(&message, second, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(message.message, secondPosted);
  ASSERT_TRUE(PeekMessageW(&message, nullptr, secondPosted, secondPosted, PM_REMOVE));
  EXPECT_EQ(message.hwnd, second);
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, firstPosted);
  EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageOrderTest, MessagesPostedToAWindowDestroyedSinceAreDropped) {
  HWND doomed = MakeWindow(u"doomed");
  HWND survivor = MakeWindow(u"survivor");
  ValidateRect(survivor, nullptr);
  PostMessageW(doomed, firstPosted, 0, 0);
  PostMessageW(survivor, secondPosted, 0, 0);
  // The message already queued for this window goes with it, so the peek finds the survivor's,
  // though that was posted later.
  DestroyWindow(doomed);
  MSG message;
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.hwnd, survivor);
  EXPECT_EQ(PostMessageW(doomed, firstPosted, 0, 0), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(MessageOrderTest, GetMessageRefusesAMissingRecordOrAnUnknownWindow) {
  // An error gives -1, not FALSE, which is kept for the quit. A loop that only tests for nonzero
  // would take an error for a message.
  EXPECT_EQ(GetMessageW(nullptr, nullptr, 0, 0), -1);
  MSG message;
  HWND gone = MakeWindow(u"gone");
  DestroyWindow(gone);
  EXPECT_EQ(GetMessageW(&message, gone, 0, 0), -1);
}

// Timers: when their ticks arrive on the virtual clock.
struct TimerCase {
  const char* name;
  std::function<void(HWND)> start;
  std::function<void(ScriptedHost&)> script;
  // Virtual milliseconds at which the window receives WM_TIMER; an empty list means that no tick
  // may come.
  std::vector<long long> expectedTicks;
};

void PrintTo(const TimerCase& timerCase, std::ostream* out) { *out << timerCase.name; }

class TimerTest : public WindowTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTest, TicksArriveWhenDue) {
  HWND window = MakeWindow(u"timer");
  GetParam().start(window);
  GetParam().script(host());
  host().Quit();
  ClearLog();
  RunLoop();
  std::vector<long long> ticks;
  for (const Received& tick : Only({WM_TIMER})) ticks.push_back(tick.time);
  EXPECT_EQ(ticks, GetParam().expectedTicks);
}

// A stall of 100 passes four due times of a 25 ms timer but yields one tick, at 100, and the
// rhythm goes on at 125 and 150. Timers of 30 and 20 ms over 60 ms give 30, 60 and 20, 40, 60,
// hence 60 twice. An interval of 0 is raised to 10.
INSTANTIATE_TEST_SUITE_P(
    Timers, TimerTest,
    ::testing::Values(
        TimerCase{"EveryIntervalAsTheClockMoves", [](HWND w) { SetTimer(w, 1, 25, nullptr); },
                  [](ScriptedHost& h) { h.Wait(100); }, {25, 50, 75, 100}},
        TimerCase{"TicksMissedWhileBusyMakeOne", [](HWND w) { SetTimer(w, 1, 25, nullptr); },
                  [](ScriptedHost& h) { h.Stall(100).Wait(50); }, {100, 125, 150}},
        TimerCase{"SettingTheSameTimerAgainReplacesIt",
                  [](HWND w) {
                    SetTimer(w, 1, 25, nullptr);
                    // Same window and same identifier, so this replaces the 25 ms timer; if both
                    // ran, ticks at 25, 50, 75 and 100 would join those at 40 and 80.
                    SetTimer(w, 1, 40, nullptr);
                  },
                  [](ScriptedHost& h) { h.Wait(100); }, {40, 80}},
        TimerCase{"TwoTimersInterleave",
                  [](HWND w) {
                    SetTimer(w, 1, 30, nullptr);
                    SetTimer(w, 2, 20, nullptr);
                  },
                  [](ScriptedHost& h) { h.Wait(60); }, {20, 30, 40, 60, 60}},
        TimerCase{"AKilledTimerStops",
                  [](HWND w) {
                    SetTimer(w, 1, 25, nullptr);
                    EXPECT_TRUE(KillTimer(w, 1));
                  },
                  [](ScriptedHost& h) { h.Wait(100); }, {}},
        TimerCase{"AZeroIntervalIsTheShortestOne", [](HWND w) { SetTimer(w, 1, 0, nullptr); },
                  [](ScriptedHost& h) { h.Wait(30); }, {10, 20, 30}}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return info.param.name; });

// The clock waits for the timer the loop asks for, not for an overdue one it filters out.
TEST_F(WindowTest, AGetMessageForOneWindowsTimerReturnsWhenThatTimerIsDue) {
  HWND busy = MakeWindow(u"busy");
  HWND waited = MakeWindow(u"waited");
  SetTimer(busy, 1, 10, nullptr);
  SetTimer(waited, 2, 50, nullptr);
  host().Wait(100);
  MSG message;
  // The busy timer is due from 10 on but does not match the window filter. The call must let the
  // clock run to 50, and no further, though the script allows 100.
  ASSERT_EQ(GetMessageW(&message, waited, WM_TIMER, WM_TIMER), TRUE);
  EXPECT_EQ(message.hwnd, waited);
  EXPECT_EQ(message.wParam, 2u);
  EXPECT_EQ(message.time, 50u);
  EXPECT_EQ(platform::hosts::CurrentHost().Now(), 50);
  // The other window's tick still waits for it.
  ASSERT_TRUE(PeekMessageW(&message, busy, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(message.wParam, 1u);
  KillTimer(busy, 1);
  KillTimer(waited, 2);
}

TEST_F(WindowTest, TimerTicksGoToTheTimerProcedureWhenOneIsGiven) {
  // A timer procedure is a plain function pointer, so the lambda cannot capture; static storage
  // lets it reach the list. The list outlives the test, hence the clear for repeated runs.
  static std::vector<UINT_PTR> procedureTicks;
  procedureTicks.clear();
  HWND window = MakeWindow(u"procedure");
  SetTimer(window, 9, 25, [](HWND, UINT, UINT_PTR id, DWORD) { procedureTicks.push_back(id); });
  host().Wait(50).Quit();
  ClearLog();
  RunLoop();
  EXPECT_EQ(procedureTicks, (std::vector<UINT_PTR>{9, 9}));
  // The two ticks, at 25 and 50, went to the procedure in place of the window.
  EXPECT_TRUE(Only({WM_TIMER}).empty());
}

TEST_F(WindowTest, TimersOfADestroyedWindowStop) {
  HWND window = MakeWindow(u"short-lived");
  SetTimer(window, 1, 25, nullptr);
  // The tick at 25 arrives, the window goes at 30, and the further 100 ms would have held four
  // more ticks.
  host().Wait(30).Then([&] { DestroyWindow(window); }).Wait(100).Quit();
  ClearLog();
  RunLoop();
  EXPECT_EQ(Only({WM_TIMER}).size(), 1u);
}

}  // namespace
}  // namespace user_tests
