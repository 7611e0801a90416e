// The built-in shell's registry notification: a change of the watched value, by this process or
// another (the reg tool), posts the registered message once; a closed notification posts nothing.
#include <gtest/gtest.h>

#include "child_process.h"
#include "phone_device.h"
#include "registry_values.h"
#include "test_window.h"

namespace {

using device_testing::AwaitMessages;
using device_testing::PhoneDevice;

constexpr UINT WATCHED_MESSAGE = WM_USER + 1;
constexpr UINT OTHER_MESSAGE = WM_USER + 2;
const WCHAR* const KEY = u"Software\\Trellin\\Watched";

using NotifyWindow = HRESULT (*)(HKEY, LPCWSTR, LPCWSTR, HWND, UINT, DWORD, NOTIFICATIONCONDITION*, HREGNOTIFY*);
using CloseNotification = HRESULT (*)(HREGNOTIFY);

class RegistryNotification : public ::testing::Test {
 protected:
  void SetUp() override {
    device_.InstallBuilt("aygshell.dll");
    HMODULE shell = LoadLibraryW(u"aygshell.dll");
    ASSERT_NE(shell, nullptr);
    notify_ = reinterpret_cast<NotifyWindow>(GetProcAddressW(shell, u"RegistryNotifyWindow"));
    close_ = reinterpret_cast<CloseNotification>(GetProcAddressW(shell, u"RegistryCloseNotification"));
    ASSERT_TRUE(notify_ && close_);
    window_ = device_testing::MakeTestWindow();
    ASSERT_NE(window_, nullptr);
  }
  // A notification left open goes on watching the hive after the device is gone, and its
  // next look would make the device's folders again.
  void TearDown() override {
    for (HREGNOTIFY notification : open_) close_(notification);
    DestroyWindow(window_);
  }

  HREGNOTIFY Watch(const WCHAR* value, UINT message, DWORD userData) {
    HREGNOTIFY notification = nullptr;
    EXPECT_EQ(notify_(HKEY_LOCAL_MACHINE, KEY, value, window_, message, userData, nullptr, &notification), 0);
    EXPECT_NE(notification, nullptr);
    open_.push_back(notification);
    return notification;
  }

  // Closes a notification the test watched, as the program would.
  HRESULT Close(HREGNOTIFY notification) {
    std::erase(open_, notification);
    return close_(notification);
  }

  // Changes a value the way a user would, with the reg tool in a process of its own.
  void RegAdd(const std::string& value, const std::string& type, const std::string& data) {
    auto run = testing_support::RunToEnd({device_testing::Tool("reg").string(), "--device", device_.Root().string(),
                                         "add", "HKLM\\Software\\Trellin\\Watched", "/v", value, "/t", type, "/d",
                                         data, "/f"}, device_testing::Commanded());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
  }

  std::vector<MSG> Await(UINT message, std::size_t count) { return AwaitMessages(window_, message, message, count); }

  PhoneDevice device_;
  NotifyWindow notify_ = nullptr;
  CloseNotification close_ = nullptr;
  HWND window_ = nullptr;
  std::vector<HREGNOTIFY> open_;
};

TEST_F(RegistryNotification, AChangeByAnotherProcessPostsTheMessageWithTheUserData) {
  Watch(u"Value", WATCHED_MESSAGE, 7);
  RegAdd("Value", "REG_DWORD", "5");
  auto messages = Await(WATCHED_MESSAGE, 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].hwnd, window_);
  EXPECT_EQ(messages[0].lParam, 7);
}

struct Change {
  const char* label;
  bool startsPresent;  // the value holds dword 5 before the watch starts
  std::vector<std::string> regAdd;  // value, type, data
  bool notifies;
};

void PrintTo(const Change& value, std::ostream* out) { *out << value.label; }

class Changes : public RegistryNotification, public ::testing::WithParamInterface<Change> {};

// The watch reads the value when the registry folder tells of a write and posts when it differs
// from what it read last: two writes quicker than that read are one change to it. So a change
// that notifies is awaited before the next. Each case ends with one change that surely notifies,
// so that the count is complete when it has arrived: a case that notified wrongly shows one
// message too many.
TEST_P(Changes, NotifyOnlyWhenTheWatchedValueChanges) {
  if (GetParam().startsPresent) device_testing::WriteMachineDword(KEY, u"Value", 5);
  Watch(u"Value", WATCHED_MESSAGE, 1);
  const auto& add = GetParam().regAdd;
  RegAdd(add[0], add[1], add[2]);
  if (GetParam().notifies) {
    ASSERT_EQ(Await(WATCHED_MESSAGE, 1).size(), 1u) << "the case's change";
  }
  RegAdd("Value", "REG_DWORD", "999");
  EXPECT_EQ(Await(WATCHED_MESSAGE, 1).size(), 1u) << "the last change alone";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Changes,
    ::testing::Values(
        Change{"ValueAppears", false, {"Value", "REG_DWORD", "5"}, true},
        Change{"SameDataWrittenAgain", true, {"Value", "REG_DWORD", "5"}, false},
        Change{"NewData", true, {"Value", "REG_DWORD", "6"}, true},
        Change{"NewType", true, {"Value", "REG_SZ", "5"}, true},
        Change{"AnotherValueOfTheKey", true, {"Other", "REG_DWORD", "6"}, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RegistryNotification, AChangeByThisProcessNotifiesToo) {
  Watch(u"Value", WATCHED_MESSAGE, 1);
  device_testing::WriteMachineDword(KEY, u"Value", 3);
  EXPECT_EQ(Await(WATCHED_MESSAGE, 1).size(), 1u);
}

TEST_F(RegistryNotification, AClosedNotificationPostsNothingMore) {
  HREGNOTIFY closed = Watch(u"Value", WATCHED_MESSAGE, 1);
  Watch(u"Value", OTHER_MESSAGE, 2);
  EXPECT_EQ(Close(closed), 0);
  RegAdd("Value", "REG_DWORD", "8");
  // The open watch saw the change; the closed one had stopped before it.
  EXPECT_EQ(Await(OTHER_MESSAGE, 1).size(), 1u);
  EXPECT_TRUE(device_testing::TakeMessages(window_, WATCHED_MESSAGE, WATCHED_MESSAGE).empty());
  EXPECT_NE(Close(closed), 0) << "a notification is closed once";
}

TEST_F(RegistryNotification, RefusesWhatItCannotWatch) {
  HREGNOTIFY notification = nullptr;
  EXPECT_NE(notify_(HKEY_LOCAL_MACHINE, KEY, u"Value", window_, WATCHED_MESSAGE, 1, nullptr, nullptr), 0);
  EXPECT_NE(notify_(HKEY_LOCAL_MACHINE, KEY, u"Value", nullptr, WATCHED_MESSAGE, 1, nullptr, &notification), 0);
  auto* someCondition = reinterpret_cast<NOTIFICATIONCONDITION*>(&notification);
  EXPECT_NE(notify_(HKEY_LOCAL_MACHINE, KEY, u"Value", window_, WATCHED_MESSAGE, 1, someCondition, &notification), 0);
  EXPECT_EQ(notification, nullptr);
  EXPECT_NE(close_(nullptr), 0);
}

}  // namespace
