// Renaming a file without ever replacing one that stands at the new name.
#pragma once

namespace platform::os {

// Renames `from` in the folder open as `fromFolder` to `to` in `toFolder` (AT_FDCWD for the
// working folder) unless a file of that name exists: 0, or the errno (EEXIST when one exists).
int RenameWithoutReplacing(int fromFolder, const char* from, int toFolder, const char* to);

}  // namespace platform::os
