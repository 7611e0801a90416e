// The yes-or-no question the tool asks before it replaces or deletes something without /f.
#pragma once

#include <string_view>

namespace reg_tool {

// Asks on standard output and reads one answer from standard input; only y or yes (in any
// case) is a yes, so an empty or closed input changes nothing.
bool Confirm(std::string_view question);

}  // namespace reg_tool
