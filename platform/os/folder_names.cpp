// Listing a folder through its handle, never through its path again.
#include "os/folder_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace platform::os {

// Lists a folder through a second opening of it; one that cannot be opened gives an empty list,
// just as an empty folder does.
std::vector<std::string> NamesInFolder(int folder) {
  std::vector<std::string> names;
  // closedir closes this descriptor, and a dup would share the caller's reading position.
  const int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return names;
  DIR* entries = fdopendir(listed);
  if (entries == nullptr) {
    close(listed);
    return names;
  }
  while (const dirent* entry = readdir(entries))
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names.emplace_back(entry->d_name);
  closedir(entries);
  return names;
}

}  // namespace platform::os
