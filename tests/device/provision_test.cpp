// A new device gets the phone's libraries, shell file and sensor service from the build, private
// to its user and ready to load; files the user put there first are kept; a device once
// provisioned keeps what was taken out of it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "device/provision.h"
#include "file_contents.h"
#include "phone_device.h"
#include "platform.h"

namespace {

// Runs ProvisionDevice on fresh test devices and inspects the system folder it leaves. The cases
// differ in what happens around the call: nothing beforehand, user files already in place, or a
// file removed between two calls. Together they show that provisioning fills gaps without
// overwriting, and that a second call does not restore what was deleted.
TEST(Provisioning, GivesANewDeviceThePhonesOwnFiles) {
  device_testing::PhoneDevice device;
  platform::device::ProvisionDevice();
  for (const char* name : {"HTCSensorSDK.dll", "HTCAPI.dll", "aygshell.dll", "HTCSensorService.exe"}) {
    struct stat status {};
    ASSERT_EQ(stat((device.SystemFolder() / name).c_str(), &status), 0) << name;
    // The mask 077 keeps the group and other bits: 0700 leaves 0 and passes, while 0644 leaves 044
    // and fails.
    EXPECT_EQ(status.st_mode & 077, 0u) << name << " is open to other users";
  }
  struct stat service {};
  stat((device.SystemFolder() / "HTCSensorService.exe").c_str(), &service);
  // The service is started as a program, so its owner needs the execute bit.
  EXPECT_NE(service.st_mode & S_IXUSR, 0u);
  for (const char16_t* name : {u"HTCSensorSDK.dll", u"HTCAPI.dll", u"aygshell.dll"})
    EXPECT_NE(LoadLibraryW(name), nullptr);
}

using testing_support::FileContents;

TEST(Provisioning, KeepsTheFilesTheUserPutThereAndInstallsOnlyTheMissingOnes) {
  device_testing::PhoneDevice device;
  std::filesystem::create_directories(device.SystemFolder() / "Fonts");
  // The user's files must exist before provisioning runs, or there would be nothing to preserve.
  std::ofstream(device.SystemFolder() / "HTCAPI.dll") << "the user's own library\n";
  std::ofstream(device.SystemFolder() / "Fonts" / "tahoma.ttf") << "the user's own font\n";
  platform::device::ProvisionDevice();
  EXPECT_EQ(FileContents(device.SystemFolder() / "HTCAPI.dll"), "the user's own library\n");
  EXPECT_EQ(FileContents(device.SystemFolder() / "Fonts" / "tahoma.ttf"), "the user's own font\n");
  for (const char* name : {"HTCSensorSDK.dll", "aygshell.dll", "HTCSensorService.exe"})
    EXPECT_EQ(FileContents(device.SystemFolder() / name), FileContents(device_testing::BuiltPhoneFiles() / name)) << name;
  EXPECT_TRUE(std::filesystem::exists(device.Root() / ".provisioned"));
  // A copy abandoned under a temporary name anywhere below the root would show up here.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(device.Root()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path() << " was left";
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
