// Files of the device that this process has replaced. Natively the other processes learn of it
// from the kernel (inotify); in the page, where the device's files live in the browser's storage
// and every process is a task of the page, this is how the page's watchers hear of it and when
// the storage is written back.
#pragma once

#include <cstdint>
#include <filesystem>

namespace platform::os {

// Makes what was written to the open file (or folder) last across a power cut: fsync natively;
// in the page a file lasts once the device's storage is written back. 0, or -1 with errno.
int FlushFile(int fd);

void NoteFileReplaced(const std::filesystem::path& path);

// In the page: a word that changes with each replacement, for a watcher to sleep on.
std::uint32_t* FileReplacements();

}  // namespace platform::os
