// A new phone for one test, on which the real game runs headless from scripts.
#include "game_device.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "device/device.h"
#include "device/device_services.h"
#include "device/provision.h"
#include "shell/image_decoder.h"

namespace app_tests {
namespace {

// Not a measure of speed: a service that has not ended by then never will.
constexpr auto HUNG_SERVICE = std::chrono::seconds(30);

// Asks about every service, pausing 10 ms between rounds, and returns once none runs. It also
// returns when the time is up, without telling the caller which of the two happened.
void WaitUntilServicesEnd() {
  const auto giveUp = std::chrono::steady_clock::now() + HUNG_SERVICE;
  for (;;) {
    bool running = false;
    for (const auto& name : platform::device::ServiceFileNames()) running |= platform::device::ServiceRuns(name);
    if (!running || std::chrono::steady_clock::now() > giveUp) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

// The snap folder is made here because RunGame hands it to RunToEnd for every run.
GameDevice::GameDevice() {
  platform::device::ProvisionDevice();
  std::filesystem::create_directories(SnapFolder());
}

GameDevice::~GameDevice() {
  // The wait and the removal below go through platform::device, so it is pointed at this device's
  // root first.
  platform::device::SetRoot(Root());
  WaitUntilServicesEnd();
  std::error_code ignored;
  // With an error_code the removal reports failure without throwing, which would end the process
  // from a destructor.
  std::filesystem::remove_all(platform::device::RuntimeFolder(), ignored);
}

void GameDevice::RemovePhoneFile(const std::string& phoneName) const {
  // A file that is not there is no error.
  std::filesystem::remove(SystemFolder() / phoneName);
}

void GameDevice::InstallTestLibrary(const std::string& testLibrary, const std::string& phoneName) const {
  // Replaces a file already installed under that name; without the option the copy would throw.
  std::filesystem::copy_file(std::filesystem::path(APP_TEST_PHONE_FILES) / testLibrary, SystemFolder() / phoneName,
                             std::filesystem::copy_options::overwrite_existing);
}

std::filesystem::path GameDevice::WriteScript(const std::string& script) const {
  // The counter is shared by all devices in the process, so a second run never overwrites the
  // first one's script.
  static std::atomic<int> serial{0};
  const auto scriptFile = Root() / ("script-" + std::to_string(++serial) + ".txt");
  // The temporary stream closes at the end of this statement, so the text is written out before
  // the game is started with the file.
  std::ofstream(scriptFile) << script;
  return scriptFile;
}

std::vector<std::string> GameDevice::GameArguments(const std::filesystem::path& scriptFile,
                                                   const std::vector<std::string>& hostOptions) const {
  std::vector<std::string> arguments{BuiltProgram("trellin").string(), "--headless", "--script", scriptFile.string(),
                                     "--device", Root().string()};
  // The caller's options come last, after the fixed ones.
  arguments.insert(arguments.end(), hostOptions.begin(), hostOptions.end());
  return arguments;
}

Ended GameDevice::RunGame(const std::string& script, const std::vector<std::string>& hostOptions) const {
  return RunToEnd(GameArguments(WriteScript(script), hostOptions), SnapFolder());
}

bool GameDevice::HasSnap(const std::string& name) const {
  return std::filesystem::exists(SnapFolder() / (name + ".png"));
}

platform::gdi::PixelBuffer GameDevice::Snap(const std::string& name) const {
  auto decoded = platform::shell::DecodeImageFile(SnapFolder() / (name + ".png"));
  // A missing or unreadable picture gives an empty buffer, not an exception; HasSnap tells whether
  // the file exists.
  return decoded ? std::move(decoded->pixels) : platform::gdi::PixelBuffer{};
}

}  // namespace app_tests
