// Programs started at the same moment on a new device: one equips it while the others wait, so
// every one of them finds the phone's files whole and the sensor service started.
#include <array>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "program_run.h"
#include "stored_hives.h"

namespace stress {
namespace {

// Enough rounds to meet the races that a first start once lost about one time in seven.
constexpr int kRounds = 30;
constexpr int kProgramsAtOnce = 3;

TEST(FirstStarts, ProgramsStartingTogetherOnANewDeviceAllFindTheSensorService) {
  DeviceFolder work;
  const auto script = WriteTextFile(work.path() / "script.txt", "up 240 20\n");
  int withoutService = 0;
  std::string complaints;
  for (int round = 0; round < kRounds; ++round) {
    DeviceFolder device;
    std::array<std::unique_ptr<RunningProgram>, kProgramsAtOnce> programs;
    for (int i = 0; i < kProgramsAtOnce; ++i) {
      const auto output = work.path() / ("round-" + std::to_string(round) + "-" + std::to_string(i));
      std::filesystem::create_directory(output);
      programs[i] = std::make_unique<RunningProgram>(ProgramPath(), script, device.path(), output);
    }
    for (auto& program : programs) {
      const Finished finished = program->Wait();
      EXPECT_EQ(finished.exitCode, 0) << finished.errors;
      if (finished.errors.find("did not start") != std::string::npos ||
          finished.errors.find("cannot install") != std::string::npos) {
        ++withoutService;
        complaints += finished.errors;
      }
    }
    AwaitServiceEnd(device.path());
  }
  EXPECT_EQ(withoutService, 0) << complaints;
}

}  // namespace
}  // namespace stress
