// The sensor service keeps "EventChanged" current: a tilt moves the reading on, a wake writes it
// again as it stands, and the reading outlives the service.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "child_process.h"
#include "device/motion_sensor.h"
#include "phone_device.h"
#include "registry_values.h"

namespace {

using testing_support::ChildProcess;
using device_testing::PhoneDevice;
using device_testing::ReadMachineDword;
using device_testing::SENSOR_KEY;

// Long enough for any service that is there to answer; only a missing one makes a tilt wait it.
constexpr std::chrono::milliseconds SERVICE_PATIENCE(30000);

class SensorService : public ::testing::Test {
 protected:
  void SetUp() override {
    device_.InstallBuilt("HTCSensorService.exe");
    program_ = StartProgram();
  }

  std::unique_ptr<ChildProcess> StartProgram() {
    auto program = std::make_unique<ChildProcess>(std::vector<std::string>{
        device_testing::TestProgram("device_probe").string(), "--device", device_.Root().string(), "join",
        "event", "HTC_GSENSOR_SERVICESTART"}, device_testing::Commanded());
    EXPECT_EQ(program->ReadLine(), "joined");
    EXPECT_EQ(program->ReadLine(), "exists");
    device_.MakeCurrent();
    return program;
  }

  PhoneDevice device_;
  std::unique_ptr<ChildProcess> program_;
};

TEST_F(SensorService, WritesTheReadingAsItStarts) {
  EXPECT_EQ(ReadMachineDword(SENSOR_KEY, u"EventChanged"), 0u);
}

TEST_F(SensorService, MovesTheReadingOnWithEachTilt) {
  for (DWORD tilts = 1; tilts <= 3; ++tilts) {
    ASSERT_TRUE(platform::device::TiltPhone(SERVICE_PATIENCE));
    EXPECT_EQ(ReadMachineDword(SENSOR_KEY, u"EventChanged"), tilts);
  }
}

TEST_F(SensorService, WritesTheReadingAgainWhenWokenAndPutsBackAValueChangedByHand) {
  const DWORD wakesBefore = ReadMachineDword(SENSOR_KEY, u"ServiceWakes").value_or(0);
  device_testing::WriteMachineDword(SENSOR_KEY, u"EventChanged", 77);
  program_->WriteLine("set");
  EXPECT_EQ(program_->ReadLine(), "done");
  // The service answers in its own time; only a service that never answers reaches the guard.
  const auto guard = std::chrono::steady_clock::now() + SERVICE_PATIENCE;
  while (ReadMachineDword(SENSOR_KEY, u"ServiceWakes").value_or(0) == wakesBefore &&
         std::chrono::steady_clock::now() < guard)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(ReadMachineDword(SENSOR_KEY, u"ServiceWakes"), wakesBefore + 1);
  EXPECT_EQ(ReadMachineDword(SENSOR_KEY, u"EventChanged"), 0u);
}

TEST_F(SensorService, KeepsTheReadingForItsNextRun) {
  ASSERT_TRUE(platform::device::TiltPhone(SERVICE_PATIENCE));
  program_->Wait();
  ASSERT_TRUE(device_testing::WaitUntilServicesEnd());
  program_ = StartProgram();
  ASSERT_TRUE(platform::device::TiltPhone(SERVICE_PATIENCE));
  EXPECT_EQ(ReadMachineDword(SENSOR_KEY, u"EventChanged"), 2u);
}

// A wake that comes just before the last program goes starts a write that the service's end must
// wait for: one cut off leaves a temporary file beside the hive.
TEST_F(SensorService, FinishesAWriteInProgressBeforeItEnds) {
  constexpr int kRuns = 40;
  const std::filesystem::path registry = device_.Root() / "Registry";
  for (int run = 0; run < kRuns; ++run) {
    program_->WriteLine("set");
    program_->Wait();
    ASSERT_TRUE(device_testing::WaitUntilServicesEnd());
    for (const auto& entry : std::filesystem::directory_iterator(registry))
      ASSERT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << "run " << run << ": " << entry.path();
    ASSERT_TRUE(ReadMachineDword(SENSOR_KEY, u"EventChanged").has_value()) << "run " << run;
    program_ = StartProgram();
  }
}

TEST(SensorServiceMissing, LeavesATiltUnreported) {
  PhoneDevice device;
  device.MakeCurrent();
  EXPECT_FALSE(platform::device::TiltPhone(std::chrono::milliseconds(0)));
}

}  // namespace
