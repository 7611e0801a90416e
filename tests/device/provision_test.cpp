// A new device gets the phone's libraries, shell file and sensor service from the build, private
// to its user and ready to load; a device once provisioned keeps what was taken out of it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "device/provision.h"
#include "phone_device.h"
#include "platform.h"

namespace {

TEST(Provisioning, GivesANewDeviceThePhonesOwnFiles) {
  device_testing::PhoneDevice device;
  platform::device::ProvisionDevice();
  for (const char* name : {"HTCSensorSDK.dll", "HTCAPI.dll", "aygshell.dll", "HTCSensorService.exe"}) {
    struct stat status {};
    ASSERT_EQ(stat((device.SystemFolder() / name).c_str(), &status), 0) << name;
    EXPECT_EQ(status.st_mode & 077, 0u) << name << " is open to other users";
  }
  struct stat service {};
  stat((device.SystemFolder() / "HTCSensorService.exe").c_str(), &service);
  EXPECT_NE(service.st_mode & S_IXUSR, 0u);
  for (const char16_t* name : {u"HTCSensorSDK.dll", u"HTCAPI.dll", u"aygshell.dll"})
    EXPECT_NE(LoadLibraryW(name), nullptr);
}

TEST(Provisioning, LeavesARemovedFileRemoved) {
  device_testing::PhoneDevice device;
  platform::device::ProvisionDevice();
  std::filesystem::remove(device.SystemFolder() / "HTCAPI.dll");
  platform::device::ProvisionDevice();
  EXPECT_FALSE(std::filesystem::exists(device.SystemFolder() / "HTCAPI.dll"));
  EXPECT_EQ(LoadLibraryW(u"HTCAPI.dll"), nullptr);
}

}  // namespace
