// The emulated phone on disk: where its system folder, hives and shared run-time objects live.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform::device {

// Chooses the device directory; the start-up code and tools call it for --device DIR. Without it
// the device is $TRELLIN_DEVICE, else $XDG_DATA_HOME/trellin/device (~/.local/share/...).
void SetRoot(const std::filesystem::path& root);

// The device directory, made on first use with private permissions (0700).
std::filesystem::path Root();

// <device>/Windows: the libraries LoadLibraryW finds, the sensor service, Fonts/.
std::filesystem::path SystemFolder();

// <device>/Registry: one .reg hive file per root key.
std::filesystem::path RegistryFolder();

// The folder for the objects the processes of this device share (named events, the window
// directory, the foreground channel): private to the user (0700) under the user's run-time
// directory, one per device and never shared with another device. Made on first use.
std::filesystem::path RuntimeFolder();

// Makes a folder (and its parents) with mode 0700; throws std::runtime_error naming the folder
// when it cannot be made or is not a private folder of this user.
void MakePrivateFolder(const std::filesystem::path& folder);

// Phone paths use backslashes: "\home\ana\bar.png" is the host's "/home/ana/bar.png". The
// platform's file calls take either separator.
std::filesystem::path HostPath(std::u16string_view phonePath);
std::u16string PhonePath(const std::filesystem::path& hostPath);

}  // namespace platform::device
