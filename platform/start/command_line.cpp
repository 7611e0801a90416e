// The command line WinMain receives: the program's own arguments after the host options.
#include "start/command_line.h"

#include "os/utf.h"

namespace platform::start {

std::u16string ProgramCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) {
      line += argument;
      continue;
    }
    line += '"';
    for (char c : argument) {
      if (c == '"') line += '\\';
      line += c;
    }
    line += '"';
  }
  return os::ToUtf16(line);
}

}  // namespace platform::start
