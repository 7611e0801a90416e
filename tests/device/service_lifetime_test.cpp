// The sensor service runs while programs of its device run: the first program starts it, ready
// with its event, and it ends after the last program, however that program ended.
#include <gtest/gtest.h>

#include <fstream>

#include "child_process.h"
#include "device/device.h"
#include "device/device_services.h"
#include "phone_device.h"

namespace {

using testing_support::ChildProcess;
using device_testing::PhoneDevice;

// Starts device_probe processes as the programs of a test device and watches whether the sensor
// service comes and goes with them. Each probe joins the device and reports on the service's
// event, which shows whether the service was ready by then. The tests then end the probes by
// waiting or killing and check the service through its lock file, ServiceRuns or
// WaitUntilServicesEnd.
const std::string SERVICE = "HTCSensorService.exe";

class ServiceLifetime : public ::testing::Test {
 protected:
  void SetUp() override { device_.InstallBuilt(SERVICE); }

  // A program of the device; it asks whether the service's event exists once it has joined.
  std::unique_ptr<ChildProcess> StartProgram() {
    auto program = std::make_unique<ChildProcess>(std::vector<std::string>{
        device_testing::TestProgram("device_probe").string(), "--device", device_.Root().string(), "join",
        "event", "HTC_GSENSOR_SERVICESTART"}, device_testing::Commanded());
    EXPECT_EQ(program->ReadLine(), "joined");
    // The probe answers "exists" only if the event was there before it asked; otherwise it answers
    // "created".
    EXPECT_EQ(program->ReadLine(), "exists") << "the service's event was not there when the program started";
    return program;
  }

  std::string ServiceProcess() {
    // RuntimeFolder depends on the current device, so this one is made current first.
    device_.MakeCurrent();
    std::ifstream file(platform::device::RuntimeFolder() / "services" / (SERVICE + ".lock"));
    std::string pid;
    // The first line of the lock file identifies the running service; a missing or empty file
    // gives an empty string.
    std::getline(file, pid);
    return pid;
  }

  bool ServiceRuns() {
    device_.MakeCurrent();
    return platform::device::ServiceRuns(SERVICE);
  }

  PhoneDevice device_;
};

TEST_F(ServiceLifetime, OneServiceServesEveryProgramAndEndsAfterTheLast) {
  auto first = StartProgram();
  ASSERT_TRUE(ServiceRuns());
  const std::string service = ServiceProcess();
  EXPECT_FALSE(service.empty());
  auto second = StartProgram();
  // The same identity after a second program joins means that no second service replaced the
  // first.
  EXPECT_EQ(ServiceProcess(), service);
  EXPECT_EQ(first->Wait().exitCode, 0);
  EXPECT_TRUE(ServiceRuns()) << "a program still runs";
  EXPECT_EQ(second->Wait().exitCode, 0);
  EXPECT_TRUE(device_testing::WaitUntilServicesEnd());
}

TEST_F(ServiceLifetime, EndsAfterAProgramThatCrashed) {
  auto program = StartProgram();
  ASSERT_TRUE(ServiceRuns());
  program->Kill();
  // The exit code is not checked, since a killed program does not end normally.
  program->Wait();
  EXPECT_TRUE(device_testing::WaitUntilServicesEnd());
}

TEST_F(ServiceLifetime, StartsAgainForTheNextProgram) {
  auto first = StartProgram();
  first->Wait();
  // Without this wait the second program could meet the old service still shutting down, and no
  // restart would be tested.
  ASSERT_TRUE(device_testing::WaitUntilServicesEnd());
  auto second = StartProgram();
  EXPECT_TRUE(ServiceRuns());
}

TEST_F(ServiceLifetime, IsNotStartedWhenItsFileIsNotInWindows) {
  std::filesystem::remove(device_.SystemFolder() / SERVICE);
  ChildProcess program({device_testing::TestProgram("device_probe").string(), "--device", device_.Root().string(),
                        "join", "event", "HTC_GSENSOR_SERVICESTART"}, device_testing::Commanded());
  EXPECT_EQ(program.ReadLine(), "joined");
  // With no service to make the event, the probe's own request creates it.
  EXPECT_EQ(program.ReadLine(), "created");
  EXPECT_FALSE(ServiceRuns());
}

}  // namespace
