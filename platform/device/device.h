// The emulated phone on disk: where its system folder, hives and shared run-time objects live.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "os/descriptor.h"

namespace platform::device {

// Chooses the device directory; the start-up code and tools call it for --device DIR. Without it
// the device is $TRELLIN_DEVICE, else $XDG_DATA_HOME/trellin/device, else ~/.local/share/...
// with the home folder from HOME or, without it, from the password database.
void SetRoot(const std::filesystem::path& root);

// The device directory chosen, as an absolute path, neither made nor checked. Throws
// std::runtime_error when the default is wanted and there is no home folder to find it in.
std::filesystem::path ChosenRootPath();

// The device directory, made on first use with private permissions (0700); an existing one keeps
// its mode. Throws std::runtime_error when it, or a folder on the way to it, is one that another
// user could write or swap (see OpenTrustedFolder).
std::filesystem::path Root();

// <device>/Windows: the libraries LoadLibraryW finds, the sensor service, Fonts/.
std::filesystem::path SystemFolder();

// The same folder, checked and opened: modules are loaded and services started through this
// handle, so a folder swapped after the check changes nothing.
os::Descriptor OpenSystemFolder();

// The device directory, checked and opened, locked (flock) for this process until the handle is
// closed: one process at a time equips the device or records its run-time folder.
os::Descriptor HoldDevice();

// <device>/Registry: one .reg hive file per root key.
std::filesystem::path RegistryFolder();

// The folder for the objects the processes of this device share (named events, the window
// directory, the foreground channel): private to the user (0700) under $XDG_RUNTIME_DIR, one per
// device and never shared with another device. Without XDG_RUNTIME_DIR, a folder of a name no one
// can guess (mkdtemp) in the temporary folder, recorded in <device>/.runtime-folder and named on
// standard error when made. Made on first use.
std::filesystem::path RuntimeFolder();

// Makes a folder (and its missing parents) with mode 0700; throws std::runtime_error naming the
// folder when it cannot be made, or when it or a folder on the way is one another user could
// write or swap. An existing folder keeps its mode.
void MakePrivateFolder(const std::filesystem::path& folder);

// Phone paths use backslashes: "\home\ana\bar.png" is the host's "/home/ana/bar.png". The
// platform's file calls take either separator.
std::filesystem::path HostPath(std::u16string_view phonePath);
std::u16string PhonePath(const std::filesystem::path& hostPath);

}  // namespace platform::device
