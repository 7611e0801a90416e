// A temporary device whose Windows/ folder holds just the phone files a test chooses.
#include "phone_device.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "device/device.h"
#include "device/device_services.h"

namespace device_testing {

// Sets up a temporary phone for the device tests by copying chosen files from the build tree into
// its Windows/ folder. Service checks go to whichever device is current, so the destructor first
// makes its own device current, then polls until the services have ended; the device_ member is
// destroyed only after that.
std::filesystem::path BuiltPhoneFiles() { return testing_support::BuildFolder() / TRELLIN_PHONE_FILES_SUBDIR; }
std::filesystem::path TestPhoneFiles() { return testing_support::BuildFolder() / "tests" / "phone_files"; }
std::filesystem::path TestProgram(const std::string& name) { return testing_support::BuildFolder() / "tests" / name; }
std::filesystem::path Tool(const std::string& name) { return testing_support::BuildFolder() / "bin" / name; }

testing_support::ChildOptions Commanded() {
  testing_support::ChildOptions options;
  options.input = testing_support::ChildOptions::Input::Pipe;
  options.timeLimit = std::chrono::seconds(30);
  return options;
}

// Install relies on this folder, as copy_file does not create missing parents.
PhoneDevice::PhoneDevice() { std::filesystem::create_directories(SystemFolder()); }

PhoneDevice::~PhoneDevice() {
  MakeCurrent();
  WaitUntilServicesEnd();
}

void PhoneDevice::Install(const std::filesystem::path& source, const std::string& phoneName) {
  // Overwriting lets a test put its own library in place of one already installed; without the
  // option copy_file would throw.
  std::filesystem::copy_file(source, SystemFolder() / phoneName, std::filesystem::copy_options::overwrite_existing);
}

void PhoneDevice::InstallBuilt(const std::string& phoneName) { Install(BuiltPhoneFiles() / phoneName, phoneName); }

void PhoneDevice::InstallEveryPhoneFile() {
  for (const char* name : {"HTCSensorSDK.dll", "HTCAPI.dll", "aygshell.dll", "HTCSensorService.exe"})
    InstallBuilt(name);
}

void PhoneDevice::MakeCurrent() const { platform::device::SetRoot(device_.root()); }

bool WaitUntilServicesEnd() {
  // Not a measure of speed: a service that has not ended by then never will.
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (;;) {
    bool running = false;
    // One running service is enough for another round.
    for (const auto& name : platform::device::ServiceFileNames()) running |= platform::device::ServiceRuns(name);
    if (!running) return true;
    // The clock is read after the services, so one that ends during the last sleep still counts as
    // ended.
    if (std::chrono::steady_clock::now() > guard) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace device_testing
