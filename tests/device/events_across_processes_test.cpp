// Named events between real processes: shared by the processes of one device and by no one
// else, and gone once no living process holds them.
#include <gtest/gtest.h>

#include "child_process.h"
#include "phone_device.h"
#include "platform.h"

namespace {

using testing_support::ChildProcess;
using device_testing::PhoneDevice;

// Drives device_probe children through pipes to check named events between real processes.
// HoldEvent starts a probe that opens one event and keeps its handle until the process ends. The
// tests send it commands with WriteLine and take the answers with ReadLine, and reading an answer
// before the next step is what puts the processes in order.
std::unique_ptr<ChildProcess> HoldEvent(const PhoneDevice& device, const std::string& name) {
  return std::make_unique<ChildProcess>(std::vector<std::string>{
      device_testing::TestProgram("device_probe").string(), "--device", device.Root().string(), "event", name}, device_testing::Commanded());
}

TEST(EventsAcrossProcesses, AreSharedWithinADeviceAndNotBeyondIt) {
  PhoneDevice first, second;
  auto creator = HoldEvent(first, "Crossing");
  EXPECT_EQ(creator->ReadLine(), "created");
  auto opener = HoldEvent(first, "Crossing");
  EXPECT_EQ(opener->ReadLine(), "exists");
  auto stranger = HoldEvent(second, "Crossing");
  EXPECT_EQ(stranger->ReadLine(), "created");

  // The wait may begin before or after the set: the probe's event is manual-reset and stays
  // signalled, so the opener is answered either way.
  opener->WriteLine("wait 30000");
  creator->WriteLine("set");
  EXPECT_EQ(creator->ReadLine(), "done");
  EXPECT_EQ(opener->ReadLine(), "signalled");
  stranger->WriteLine("wait 0");
  EXPECT_EQ(stranger->ReadLine(), "timeout");

  // This process sees the first device's event too.
  first.MakeCurrent();
  // This call asks for an unsignalled event, yet the wait below succeeds, because opening an
  // existing name keeps its state.
  HANDLE mine = CreateEventW(nullptr, TRUE, FALSE, u"Crossing");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(WaitForSingleObject(mine, 0), WAIT_OBJECT_0);
  CloseHandle(mine);
}

TEST(EventsAcrossProcesses, DieWithTheirLastHolderEvenWhenItCrashes) {
  PhoneDevice device;
  auto creator = HoldEvent(device, "Fragile");
  EXPECT_EQ(creator->ReadLine(), "created");
  creator->WriteLine("set");
  EXPECT_EQ(creator->ReadLine(), "done");
  // Killed, the probe never reaches its own exit, so nothing in it can close the handle.
  creator->Kill();
  creator->Wait();

  auto next = HoldEvent(device, "Fragile");
  EXPECT_EQ(next->ReadLine(), "created");
  // The timeout shows that the old set state went with the old event.
  next->WriteLine("wait 0");
  EXPECT_EQ(next->ReadLine(), "timeout");
}

}  // namespace
