// Reading a whole file of a bounded size into memory.
#include "os/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "os/descriptor.h"

namespace platform::os {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t largest,
                                         bool* tooLarge) {
  const Descriptor descriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!descriptor) return std::nullopt;
  return ReadToEnd(descriptor.get(), largest, tooLarge);
}

std::optional<std::string> ReadToEnd(int descriptor, std::size_t largest, bool* tooLarge) {
  // Read in pieces, so that a bound far above the file's size costs nothing; a byte more than
  // allowed tells a file larger than that, or one that grew meanwhile.
  std::string bytes;
  char piece[16384];
  while (bytes.size() <= largest) {
    const ssize_t got = read(descriptor, piece, sizeof piece);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return bytes;
    bytes.append(piece, static_cast<std::size_t>(got));
  }
  if (tooLarge != nullptr) *tooLarge = true;
  return std::nullopt;
}

}  // namespace platform::os
