// Lines for standard error and text for standard output, written with the C library: the stream
// classes would carry their locales into every program, the page's module too.
#pragma once

#include <initializer_list>
#include <string_view>

namespace platform::os {

// The pieces and a newline, written to standard error at once, so that a line of this process
// is never cut by one of another process sharing the terminal.
void WriteErrorLine(std::initializer_list<std::string_view> pieces);

// The text as it is, on standard output.
void WriteOutput(std::string_view text);

}  // namespace platform::os
