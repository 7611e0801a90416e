// Natively the kernel writes files through to the disk, and tells whoever watches the folder.
#include "os/file_changes.h"

#include <unistd.h>

namespace platform::os {

int FlushFile(int fd) { return fsync(fd); }

void NoteFileReplaced(const std::filesystem::path&) {}

}  // namespace platform::os
