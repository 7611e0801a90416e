// A temporary device whose Windows/ folder holds just the phone files a test chooses.
#pragma once

#include <filesystem>
#include <string>

#include "child_process.h"
#include "temporary_device.h"

namespace device_testing {

// The folder the build puts the phone's libraries and services in.
std::filesystem::path BuiltPhoneFiles();
// The folder of the broken libraries that only the tests build.
std::filesystem::path TestPhoneFiles();
// A program the tests build (device_probe, device_link_program) or a tool of build/bin.
std::filesystem::path TestProgram(const std::string& name);
std::filesystem::path Tool(const std::string& name);

// How the device tests run programs: commands go to standard input a line at a time, and a
// program that has not answered or ended within 30 seconds is taken for hung.
testing_support::ChildOptions Commanded();

class PhoneDevice {
 public:
  PhoneDevice();
  // Waits until the device's services have ended before the device goes.
  ~PhoneDevice();

  // Copies `source` into Windows/ as `phoneName`.
  void Install(const std::filesystem::path& source, const std::string& phoneName);
  // Copies the built phone file of that name.
  void InstallBuilt(const std::string& phoneName);
  // Every file a new device gets: the libraries, the shell marker and the sensor service.
  void InstallEveryPhoneFile();

  const std::filesystem::path& Root() const { return device_.root(); }
  std::filesystem::path SystemFolder() const { return device_.root() / "Windows"; }
  // Makes this the current device of the test process again.
  void MakeCurrent() const;

 private:
  testing_support::TemporaryDevice device_;
};

// Waits (within a guard that only a hung service reaches) until no service runs on the current
// device; false if one still runs.
bool WaitUntilServicesEnd();

}  // namespace device_testing
