// Where an export's text goes: the file its name leads to, replaced whole, or the stream it names.
#include "export_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iostream>

#include "os/atomic_file.h"

namespace reg_tool {
namespace {

// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;

bool IsStandardOutput(const std::filesystem::path& file) {
  struct stat target {};
  struct stat output {};
  return stat(file.c_str(), &target) == 0 && fstat(STDOUT_FILENO, &output) == 0 && target.st_dev == output.st_dev &&
         target.st_ino == output.st_ino;
}

// The kernel's rule for links in shared folders (fs.protected_symlinks), kept whether or not the
// system enforces it.
bool MayFollow(const std::filesystem::path& link, const struct stat& linkStatus) {
  const std::filesystem::path folder = link.has_parent_path() ? link.parent_path() : ".";
  struct stat folderStatus {};
  if (stat(folder.c_str(), &folderStatus) != 0) return false;
  const bool shared = (folderStatus.st_mode & S_ISVTX) != 0 && (folderStatus.st_mode & S_IWOTH) != 0;
  return !shared || linkStatus.st_uid == geteuid() || linkStatus.st_uid == folderStatus.st_uid;
}

std::variant<std::filesystem::path, std::string> FollowLinks(const std::filesystem::path& name) {
  std::filesystem::path current = name;
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat status {};
    if (lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
    if (!MayFollow(current, status))
      return current.string() + ": it is another user's link in a shared folder, which is not followed";
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(current, error);
    if (error) return current.string() + ": " + error.message();
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return name.string() + ": " + std::strerror(ELOOP);
}

// Standard output itself is written where it stands, as the tool's other output is: opened
// afresh, a file it goes to would be cut and written over from its start.
int WriteStream(const std::filesystem::path& file, std::string_view text) {
  if (IsStandardOutput(file)) {
    std::cout.flush();
    return platform::os::WriteAll(STDOUT_FILENO, text);
  }
  const int handle = open(file.c_str(), O_WRONLY | O_CLOEXEC);
  if (handle < 0) return errno;
  int error = platform::os::WriteAll(handle, text);
  if (close(handle) != 0 && error == 0) error = errno;
  return error;
}

// Gives the new file the replaced one's owner and mode, once it stands in its place: opened
// without following a link, and only while it is still the file just written.
void GiveOwnerOf(const struct stat& replaced, const std::filesystem::path& file, const platform::os::FileIdentity& written) {
  const int handle = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (handle < 0) return;
  struct stat status {};
  if (fstat(handle, &status) == 0 && static_cast<std::uint64_t>(status.st_dev) == written.device &&
      static_cast<std::uint64_t>(status.st_ino) == written.inode) {
    // Where the caller may not give the file away, it may still give it the group; with neither,
    // the group's permissions would be the caller's group's, so it gets none.
    const bool grouped = fchown(handle, replaced.st_uid, replaced.st_gid) == 0 ||
                         fchown(handle, static_cast<uid_t>(-1), replaced.st_gid) == 0;
    fchmod(handle, replaced.st_mode & (grouped ? 07777 : 07707));
  }
  close(handle);
}

int ReplaceWhole(const std::filesystem::path& file, std::string_view text) {
  struct stat replaced {};
  if (lstat(file.c_str(), &replaced) != 0) {
    if (errno != ENOENT) return errno;
    return platform::os::ReplaceFile(file, text, platform::os::DocumentMode());
  }
  const bool sameOwner = replaced.st_uid == geteuid() && replaced.st_gid == getegid();
  // Until it has the replaced file's owner, the new one is readable by its writer alone.
  const mode_t mode = sameOwner ? replaced.st_mode & 07777 : replaced.st_mode & 0700;
  platform::os::FileIdentity written;
  if (int error = platform::os::ReplaceFile(file, text, mode, &written)) return error;
  if (!sameOwner) GiveOwnerOf(replaced, file, written);
  return 0;
}

}  // namespace

std::variant<ExportFile, std::string> FindExportFile(const std::filesystem::path& name) {
  if (IsStandardOutput(name)) return ExportFile{ExportFile::Kind::Stream, name};
  // Checked for planted links even when what the name leads to is no file to replace.
  auto followed = FollowLinks(name);
  if (auto* refusal = std::get_if<std::string>(&followed)) return *refusal;
  // The kernel's own resolution, which also knows the links of /proc/self/fd.
  struct stat status {};
  const bool exists = stat(name.c_str(), &status) == 0;
  if (exists && !S_ISREG(status.st_mode)) return ExportFile{ExportFile::Kind::Stream, name};
  return ExportFile{exists ? ExportFile::Kind::Existing : ExportFile::Kind::New,
                    std::get<std::filesystem::path>(followed)};
}

int WriteExportFile(const ExportFile& file, std::string_view text) {
  return file.kind == ExportFile::Kind::Stream ? WriteStream(file.path, text) : ReplaceWhole(file.path, text);
}

}  // namespace reg_tool
