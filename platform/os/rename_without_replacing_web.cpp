// In the page no other process can make the new name between the look and the rename, and its file
// systems have neither RENAME_NOREPLACE nor hard links: look, then rename.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>

#include "os/rename_without_replacing.h"

namespace platform::os {

int RenameWithoutReplacing(int fromFolder, const char* from, int toFolder, const char* to) {
  struct stat status {};
  if (fstatat(toFolder, to, &status, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  return renameat(fromFolder, from, toFolder, to) == 0 ? 0 : errno;
}

}  // namespace platform::os
