// Events within one process: reset kinds, pulses, names that are already open, bad handles.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform.h"
#include "temporary_device.h"

namespace {

// Checks the event calls within a single process, with a temporary device for each test. The table
// runs scripted actions on an event and compares the wait results, first without a name and then
// with one. The other tests put several handles or a second thread on one event, or pass names and
// handles that must be refused. WAIT shares the action list with the EVENT_ codes, so its value
// must differ from theirs.
constexpr DWORD WAIT = 1000;  // an action code of the table below: wait 0 ms and note the result

struct EventCase {
  const char* label;
  BOOL manualReset;
  BOOL initialState;
  std::vector<DWORD> actions;  // EVENT_SET, EVENT_RESET, EVENT_PULSE or WAIT
  std::vector<DWORD> waits;    // what each WAIT gives
};

void PrintTo(const EventCase& value, std::ostream* out) { *out << value.label; }

class EventStates : public ::testing::TestWithParam<EventCase> {
 protected:
  testing_support::TemporaryDevice device_;
};

TEST_P(EventStates, FollowTheResetKind) {
  // The cast gives the list a single element type; a bare nullptr beside a string literal would
  // not compile here.
  for (const char16_t* name : {static_cast<const char16_t*>(nullptr), u"Table event"}) {
    HANDLE event = CreateEventW(nullptr, GetParam().manualReset, GetParam().initialState, name);
    ASSERT_NE(event, nullptr);
    std::vector<DWORD> waits;
    for (DWORD action : GetParam().actions) {
      // A wait of 0 ms returns at once, but on an auto-reset event it also takes the signal, so
      // one WAIT can change what the next one sees.
      if (action == WAIT)
        waits.push_back(WaitForSingleObject(event, 0));
      else
        EXPECT_TRUE(EventModify(event, action));
    }
    EXPECT_EQ(waits, GetParam().waits) << (name ? "named" : "unnamed");
    EXPECT_TRUE(CloseHandle(event));
  }
}

// AutoSetAgain, traced: the first wait takes the first set, the second finds nothing and times
// out, and the third takes the second set. The pulse cases end in WAIT_TIMEOUT even when the event
// started signalled.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventStates,
    ::testing::Values(
        EventCase{"ManualStaysSet", TRUE, TRUE, {WAIT, WAIT}, {WAIT_OBJECT_0, WAIT_OBJECT_0}},
        EventCase{"AutoIsTakenByOneWait", FALSE, TRUE, {WAIT, WAIT}, {WAIT_OBJECT_0, WAIT_TIMEOUT}},
        EventCase{"StartsNotSignalled", TRUE, FALSE, {WAIT}, {WAIT_TIMEOUT}},
        EventCase{"SetThenReset", TRUE, FALSE, {EVENT_SET, WAIT, EVENT_RESET, WAIT}, {WAIT_OBJECT_0, WAIT_TIMEOUT}},
        EventCase{"AutoSetAgain", FALSE, FALSE, {EVENT_SET, WAIT, WAIT, EVENT_SET, WAIT}, {WAIT_OBJECT_0, WAIT_TIMEOUT, WAIT_OBJECT_0}},
        EventCase{"PulseWithNoWaiterLeavesNothing", TRUE, FALSE, {EVENT_PULSE, WAIT}, {WAIT_TIMEOUT}},
        EventCase{"PulseResetsASetEvent", TRUE, TRUE, {EVENT_PULSE, WAIT}, {WAIT_TIMEOUT}},
        EventCase{"AutoPulseWithNoWaiterLeavesNothing", FALSE, FALSE, {EVENT_PULSE, WAIT}, {WAIT_TIMEOUT}}),
    [](const auto& info) { return std::string(info.param.label); });

class Events : public ::testing::Test {
 protected:
  testing_support::TemporaryDevice device_;
};

TEST_F(Events, OpeningANameThatIsOpenKeepsItsKindAndState) {
  HANDLE first = CreateEventW(nullptr, FALSE, FALSE, u"Shared");
  ASSERT_NE(first, nullptr);
  // Both a new and an already open name give a valid handle; only the last error tells them apart,
  // so it is read before another event call can change it.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  // Manual reset and a signalled start are asked for here, and both are ignored because the name
  // is already open.
  HANDLE second = CreateEventW(nullptr, TRUE, TRUE, u"Shared");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_NE(first, second);
  EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_TIMEOUT);
  EXPECT_TRUE(SetEvent(first));
  // The set made through one handle is seen through the other. This wait also takes the signal, as
  // the event is still auto-reset, which is why the next wait times out.
  EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(first, 0), WAIT_TIMEOUT);
  CloseHandle(first);
  CloseHandle(second);
}

TEST_F(Events, ANameIsFreeAgainOnceItsLastHandleIsClosed) {
  HANDLE first = CreateEventW(nullptr, TRUE, TRUE, u"Passing");
  HANDLE second = CreateEventW(nullptr, TRUE, FALSE, u"Passing");
  // The creator's handle goes first, so from here the event lives only through the second one.
  EXPECT_TRUE(CloseHandle(first));
  HANDLE third = CreateEventW(nullptr, TRUE, FALSE, u"Passing");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // The signalled state comes from the very first call; the third asked for an unsignalled event.
  EXPECT_EQ(WaitForSingleObject(third, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(second));
  EXPECT_TRUE(CloseHandle(third));
  HANDLE fresh = CreateEventW(nullptr, TRUE, FALSE, u"Passing");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(WaitForSingleObject(fresh, 0), WAIT_TIMEOUT);
  CloseHandle(fresh);
}

TEST_F(Events, NamesAreTakenAsTheyAreWritten) {
  HANDLE plain = CreateEventW(nullptr, TRUE, FALSE, u"Name");
  // Each spelling must make a new event while "Name" is open, so case, a trailing space and a
  // slash all count. "%4Eame" would become "Name" if percent codes were decoded, and would then
  // report ERROR_ALREADY_EXISTS.
  const std::vector<const char16_t*> others = {u"name", u"Name ", u"Na/me", u"N\u00e4me", u"..", u"%4Eame"};
  for (std::size_t i = 0; i < others.size(); ++i) {
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, others[i]);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << "name " << i;
    CloseHandle(event);
  }
  CloseHandle(plain);
}

TEST_F(Events, RefuseANameTooLongToKeep) {
  // The name is made of plain letters, so its length is the only ground for refusing it.
  const std::u16string name(300, u'n');
  EXPECT_EQ(CreateEventW(nullptr, TRUE, FALSE, name.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME));
}

TEST_F(Events, ASetWakesAThreadThatWaits) {
  HANDLE event = CreateEventW(nullptr, FALSE, FALSE, u"Waking");
  // Starting from WAIT_FAILED keeps the initial value from passing for a successful wait.
  std::atomic<DWORD> result{WAIT_FAILED};
  std::thread waiter([&] { result = WaitForSingleObject(event, INFINITE); });
  // The set may come before the thread waits. An auto-reset event holds the signal until a wait
  // takes it, so neither order hangs.
  EXPECT_TRUE(SetEvent(event));
  waiter.join();
  EXPECT_EQ(result.load(), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
  CloseHandle(event);
}

TEST_F(Events, APulseReleasesAThreadThatWaitsAndLeavesTheEventReset) {
  for (BOOL manualReset : {TRUE, FALSE}) {
    HANDLE event = CreateEventW(nullptr, manualReset, FALSE, u"Pulsing");
    std::atomic<bool> released{false};
    std::thread waiter([&] {
      EXPECT_EQ(WaitForSingleObject(event, INFINITE), WAIT_OBJECT_0);
      released = true;
    });
    // A pulse only reaches a thread already waiting, so pulse until it has been reached.
    while (!released) {
      EXPECT_TRUE(PulseEvent(event));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    waiter.join();
    // More pulses may be sent before the loop sees the flag. None leaves a signal behind, so the
    // event is unsignalled however many there were.
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    CloseHandle(event);
  }
}

TEST_F(Events, RefuseHandlesThatAreNotOpenEvents) {
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // The handle is still open here, so the error must name the action code and not the handle.
  EXPECT_FALSE(EventModify(event, 7));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_TRUE(CloseHandle(event));
  // No handle is created after the first close, so the old value cannot have been given to another
  // object by now.
  EXPECT_FALSE(CloseHandle(event));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(SetEvent(event));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // A closed handle must give WAIT_FAILED; a timeout would look like an event that is merely
  // unset.
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
  EXPECT_FALSE(ResetEvent(nullptr));
}

}  // namespace
