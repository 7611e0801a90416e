// Reading a small file that any process of the user could have replaced with something else.
#include "os/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "os/whole_file.h"

namespace platform::os {

std::optional<std::string> ReadPrivateFile(const std::filesystem::path& path, std::size_t largest) {
  return ReadPrivateFile(AT_FDCWD, path.string(), largest);
}

std::optional<std::string> ReadPrivateFile(int folder, const std::string& name, std::size_t largest) {
  const int descriptor = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  struct stat status {};
  std::optional<std::string> text;
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == getuid() &&
      static_cast<std::size_t>(status.st_size) <= largest)
    text = ReadToEnd(descriptor, largest);
  close(descriptor);
  return text;
}

}  // namespace platform::os
