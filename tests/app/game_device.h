// A new phone for one test: a temporary device, provisioned as the game's first start would do
// it, on which the real game runs headless from scripts whose snapshots land in snaps/.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "gdi/pixels/pixel_buffer.h"
#include "program_run.h"
#include "temporary_device.h"

namespace app_tests {

class GameDevice {
 public:
  // Made current for this process too, so that the test draws with the phone's own fonts.
  GameDevice();
  // Waits until the device's services have ended, then removes the device's run-time objects.
  ~GameDevice();
  GameDevice(const GameDevice&) = delete;
  GameDevice& operator=(const GameDevice&) = delete;

  const std::filesystem::path& Root() const { return device_.root(); }
  std::filesystem::path SystemFolder() const { return Root() / "Windows"; }
  // Where the game runs: a script's "snap NAME.png" writes there.
  std::filesystem::path SnapFolder() const { return Root() / "snaps"; }

  // Takes a file out of the phone's system folder, or puts one of the tests' broken libraries
  // there under a phone name.
  void RemovePhoneFile(const std::string& phoneName) const;
  void InstallTestLibrary(const std::string& testLibrary, const std::string& phoneName) const;

  // A new script file on the device holding `script`.
  std::filesystem::path WriteScript(const std::string& script) const;
  // The command line of the headless game on this device playing `scriptFile`.
  std::vector<std::string> GameArguments(const std::filesystem::path& scriptFile,
                                         const std::vector<std::string>& hostOptions = {}) const;
  // The game played from `script` to its end, in the snapshot folder.
  Ended RunGame(const std::string& script, const std::vector<std::string>& hostOptions = {}) const;

  bool HasSnap(const std::string& name) const;
  // The snapshot "NAME.png"; an empty image when the script never took it.
  platform::gdi::PixelBuffer Snap(const std::string& name) const;

 private:
  testing_support::TemporaryDevice device_;
};

}  // namespace app_tests
