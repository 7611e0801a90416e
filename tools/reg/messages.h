// What the tool says: the success line on standard output, "ERROR: ..." lines on standard error.
#pragma once

#include <string>
#include <string_view>

#include "platform/base.h"

namespace reg_tool {

inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;

int ReportSuccess();
int ReportError(std::string_view message);
// The registry's error code in words.
int ReportError(LONG error);
// The usage of the verb ("" for the whole tool) follows on standard error.
int ReportInvalidSyntax(std::string_view verb);
int ReportCancelled();

// The usage lines of a verb ("" for the tool itself), as /? prints them.
std::string Usage(std::string_view verb);

}  // namespace reg_tool
