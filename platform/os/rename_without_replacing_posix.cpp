// Natively the kernel refuses the existing name in the rename itself (RENAME_NOREPLACE); where the
// file system cannot rename that way, a hard link refuses it as well.
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "os/rename_without_replacing.h"

namespace platform::os {

int RenameWithoutReplacing(int fromFolder, const char* from, int toFolder, const char* to) {
  if (renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (linkat(fromFolder, from, toFolder, to, 0) != 0) return errno;
  unlinkat(fromFolder, from, 0);
  return 0;
}

}  // namespace platform::os
