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

// The same folder, checked and opened: the hives and their locks are reached through this handle,
// never by their paths again.
os::Descriptor OpenRegistryFolder();

// The folder for the objects the processes of this device share (named events, the window
// directory, the foreground channel): private to the user (0700) under $XDG_RUNTIME_DIR, one per
// device and never shared with another device. Without XDG_RUNTIME_DIR, a folder of a name no one
// can guess in the temporary folder, recorded in <device>/.runtime-folder and named on standard
// error when made; a recorded folder is taken again only when it is a real folder of that name's
// pattern, made and marked for this very device folder (its device and inode, so that a copy of
// the device gets a folder of its own). Made on first use; when it cannot be made, one line on
// standard error names it and says why, no record of it is left, and std::runtime_error is thrown.
std::filesystem::path RuntimeFolder();

// The same folder checked and opened, or its private subfolder `subfolder` (made when missing):
// what the device's processes share there is reached through this handle.
os::Descriptor OpenRuntimeFolder(const char* subfolder = nullptr);

// The file in every run-time folder the runtime made, naming the device folder it serves: only a
// folder that holds it is ever pruned or taken again.
inline constexpr const char* kRuntimeFolderMark = ".trellin-runtime-folder";

// Makes a folder (and its missing parents) with mode 0700; throws std::runtime_error naming the
// folder when it cannot be made, or when it or a folder on the way is one another user could
// write or swap. An existing folder keeps its mode.
void MakePrivateFolder(const std::filesystem::path& folder);

// Phone paths use backslashes: "\home\ana\bar.png" is the host's "/home/ana/bar.png". The
// platform's file calls take either separator.
std::filesystem::path HostPath(std::u16string_view phonePath);
std::u16string PhonePath(const std::filesystem::path& hostPath);

}  // namespace platform::device
