// reg export KEY FILE [/y]: writes the key and all below it to a .reg file (UTF-8).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "command_line.h"
#include "commands.h"
#include "confirm.h"
#include "key_argument.h"
#include "messages.h"
#include "platform/errors.h"
#include "os/atomic_file.h"
#include "registry/hive_store.h"
#include "registry/reg_file.h"

namespace reg_tool {
namespace {

namespace registry = platform::registry;

constexpr SwitchRule kRules[] = {{"y", false}};

// What stands at the export's file name: nothing, a plain file of its own, or something to write
// through (a link, a file with other names, a terminal or pipe such as /dev/stdout).
enum class Target { Missing, PlainFile, WrittenThrough };

Target TargetOf(const std::filesystem::path& file) {
  struct stat own {};
  if (lstat(file.c_str(), &own) != 0) return Target::Missing;
  return S_ISREG(own.st_mode) && own.st_nlink == 1 ? Target::PlainFile : Target::WrittenThrough;
}

bool IsRegularFile(const std::filesystem::path& file) {
  struct stat followed {};
  return stat(file.c_str(), &followed) == 0 && S_ISREG(followed.st_mode);
}

bool IsStandardOutput(const std::filesystem::path& file) {
  struct stat target {};
  struct stat output {};
  return stat(file.c_str(), &target) == 0 && fstat(STDOUT_FILENO, &output) == 0 && target.st_dev == output.st_dev &&
         target.st_ino == output.st_ino;
}

// Standard output itself is written where it stands, as the tool's other output is: opened
// afresh, a file it goes to would be cut and written over from its start.
int WriteThrough(const std::filesystem::path& file, std::string_view text) {
  if (IsStandardOutput(file)) {
    std::cout.flush();
    return platform::os::WriteAll(STDOUT_FILENO, text);
  }
  int handle = open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (handle < 0) return errno;
  int error = platform::os::WriteAll(handle, text);
  if (close(handle) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

int RunExport(std::span<const std::string> words) {
  auto arguments = ParseArguments(words, kRules);
  if (!arguments || arguments->positional.size() != 2) return ReportInvalidSyntax("export");
  auto key = ParseKeyArgument(arguments->positional[0]);
  if (!key) return ReportError("Invalid key name.");
  const std::filesystem::path file = arguments->positional[1];

  std::string text;
  LONG error = registry::ReadHive(key->root, [&](const registry::Key& tree) -> LONG {
    registry::KeyPath spelt;
    const registry::Key* found = &tree;
    for (const std::u16string& name : key->path) {
      if ((found = found->FindSubkey(name)) == nullptr) return ERROR_FILE_NOT_FOUND;
      spelt.push_back(found->name);
    }
    text = registry::FormatRegFile(key->root, spelt, *found);
    return ERROR_SUCCESS;
  });
  if (error != ERROR_SUCCESS) return ReportError(error);

  // A plain file is replaced atomically; what the user pointed the name at (another file through
  // a link or a second name, standard output) gets the text itself. Only a file is "overwritten".
  const Target target = TargetOf(file);
  if (target != Target::Missing && IsRegularFile(file) && !IsStandardOutput(file) && !arguments->Has("y") &&
      !Confirm("File " + file.string() + " already exists. Overwrite"))
    return ReportCancelled();
  int writeError = target == Target::WrittenThrough ? WriteThrough(file, text)
                                                    : platform::os::ReplaceFile(file, text, platform::os::DocumentMode());
  if (writeError != 0) return ReportError("Cannot write " + file.string() + ": " + std::strerror(writeError) + ".");
  return ReportSuccess();
}

}  // namespace reg_tool
