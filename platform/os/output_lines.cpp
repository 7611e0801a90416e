// Lines for standard error and text for standard output, written with the C library.
#include "os/output_lines.h"

#include <cstdio>
#include <string>

namespace platform::os {

void WriteErrorLine(std::initializer_list<std::string_view> pieces) {
  std::string line;
  for (const std::string_view piece : pieces) line += piece;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void WriteOutput(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

}  // namespace platform::os
