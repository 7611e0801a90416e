// First starts of a new device. Programs started at the same moment: one equips the device while
// the others wait, so every one of them finds the phone's files whole and the sensor service
// started. A first start killed while it equips the device: the next start completes it.
#include <stdlib.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "phone_files.h"
#include "program_run.h"
#include "stored_hives.h"
#include "temporary_folder.h"

namespace stress {
namespace {

// Enough rounds to meet the races that a first start once lost about one time in seven.
constexpr int kRounds = 30;
constexpr int kProgramsAtOnce = 3;
// Kills spread over the first start's copying of the phone's files (a few tens of milliseconds).
constexpr int kKilledStarts = 25;
constexpr std::chrono::microseconds kKillStep(1500);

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

void KillStartsAndStartAgain(const DeviceFolder& work) {
  const auto script = WriteTextFile(work.path() / "script.txt", "up 240 20\n");
  for (int run = 0; run < kKilledStarts; ++run) {
    DeviceFolder device;
    {
      RunningProgram killed(ProgramPath(), script, device.path(), work.path());
      std::this_thread::sleep_for(kKillStep * run);
      killed.Kill();
    }
    AwaitServiceEnd(device.path());
    // Whatever the kill cut short is not left as if it were whole.
    WholePhoneFilesIn(device.path() / "Windows", Unfinished::Allowed);
    const Finished next = RunProgram(script, device.path());
    EXPECT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_EQ(next.errors.find("did not start"), std::string::npos) << "run " << run << ": " << next.errors;
    EXPECT_EQ(WholePhoneFilesIn(device.path() / "Windows"), 4) << "run " << run;
    EXPECT_TRUE(std::filesystem::exists(device.path() / ".provisioned")) << "run " << run;
    AwaitServiceEnd(device.path());
    ASSERT_FALSE(testing::Test::HasFailure()) << "run " << run << " killed after " << (kKillStep * run).count() << " us";
  }
}

// The temporary folder of this process and of the programs it starts, for the life of the object:
// a folder of its own, so that what they leave there shows.
class OwnTemporaryFolder {
 public:
  OwnTemporaryFolder() {
    const char* before = std::getenv("TMPDIR");
    if (before != nullptr) before_ = before;
    setenv("TMPDIR", folder_.path().c_str(), 1);
  }
  ~OwnTemporaryFolder() {
    if (before_) {
      setenv("TMPDIR", before_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  testing_support::TemporaryFolder folder_{"own-temporary"};
  std::optional<std::string> before_;
};

TEST(FirstStarts, AStartKilledWhileEquippingTheDeviceLeavesItWholeForTheNextStart) {
  const OwnTemporaryFolder temporary;
  {
    DeviceFolder work;
    KillStartsAndStartAgain(work);
  }
  // Nor does it leave a run-time folder that no device records and so nothing would clear.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(temporary.path()))
    left.push_back(entry.path().filename().string());
  EXPECT_TRUE(left.empty()) << testing::PrintToString(left);
}

}  // namespace
}  // namespace stress
