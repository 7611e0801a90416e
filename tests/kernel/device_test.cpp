// The device directory: chosen folders, private permissions, phone paths.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "device/device.h"
#include "temporary_device.h"

namespace {

mode_t PermissionsOf(const std::filesystem::path& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0);
  return status.st_mode & 0777;
}

TEST(Device, MakesItsFoldersPrivateOnFirstUse) {
  testing_support::TemporaryDevice device;
  auto root = device.root() / "fresh";
  platform::device::SetRoot(root);
  EXPECT_EQ(platform::device::SystemFolder(), root / "Windows");
  EXPECT_EQ(platform::device::RegistryFolder(), root / "Registry");
  for (const auto& folder : {root, root / "Windows", root / "Registry", platform::device::RuntimeFolder()})
    EXPECT_EQ(PermissionsOf(folder), 0700u) << folder;
  testing_support::RemoveRuntimeFolder(root);
}

TEST(Device, GivesEachDeviceItsOwnRuntimeFolder) {
  testing_support::TemporaryDevice first;
  auto firstRuntime = platform::device::RuntimeFolder();
  testing_support::TemporaryDevice second;
  EXPECT_NE(platform::device::RuntimeFolder(), firstRuntime);
}

TEST(Device, MapsPhonePathsToHostPaths) {
  EXPECT_EQ(platform::device::HostPath(u"\\home\\ana\\skins\\bar.png"), "/home/ana/skins/bar.png");
  EXPECT_EQ(platform::device::HostPath(u"/already/host.png"), "/already/host.png");
  EXPECT_EQ(platform::device::PhonePath("/home/ana/bar.png"), u"\\home\\ana\\bar.png");
}

}  // namespace
