// The command line WinMain receives: the program's own arguments after the host options.
#pragma once

#include <string>
#include <vector>

namespace platform::start {

// The arguments joined by spaces, each one holding a space or a quote written in double quotes.
std::u16string ProgramCommandLine(const std::vector<std::string>& arguments);

}  // namespace platform::start
