// What the tool says: the success line on standard output, "ERROR: ..." lines on standard error.
#include "messages.h"

#include <iostream>

#include "platform/errors.h"

namespace reg_tool {
namespace {

// Keeps the tool's wording together with its exit codes: each Report function prints its message
// and returns the code, so a command can end with "return ReportError(...)". Error codes pass
// through ErrorText to become sentences, and syntax errors are followed by the verb's lines from
// Usage.
struct VerbUsage {
  std::string_view verb;
  std::string_view lines;
};

// Usage compares verbs exactly, so they stand here in lower case; the order is the one in which
// the full usage prints them.
constexpr VerbUsage kUsages[] = {
    {"query", "REG [--device DIR] QUERY KEY [/v NAME | /ve] [/s]\n"},
    {"add", "REG [--device DIR] ADD KEY [/v NAME | /ve] [/t TYPE] [/s SEPARATOR] [/d DATA] [/f]\n"
            "  TYPE: REG_SZ (the default), REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD, REG_QWORD, REG_BINARY, REG_NONE\n"},
    {"delete", "REG [--device DIR] DELETE KEY [/v NAME | /ve | /va] [/f]\n"},
    {"export", "REG [--device DIR] EXPORT KEY FILE [/y]\n"},
    {"import", "REG [--device DIR] IMPORT FILE\n"},
};

// An empty result means that no sentence exists for the code. The views point to string literals,
// so they stay valid after the return.
std::string_view ErrorText(LONG error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_KEY_DELETED:
      return "The system was unable to find the specified registry key or value.";
    case ERROR_ACCESS_DENIED:
      return "Access is denied.";
    case ERROR_DISK_FULL:
      return "There is not enough space on the disk.";
    case ERROR_CANTREAD:
      return "The registry hive could not be read.";
    case ERROR_CANTWRITE:
      return "The registry hive could not be written.";
    case ERROR_BADDB:
      return "The registry hive cannot be read nor set aside, so nothing is written to it.";
    case ERROR_TIMEOUT:
      return "The registry hive stayed locked by another process, so nothing was changed.";
    case ERROR_OUTOFMEMORY:
      return "Not enough memory.";
    default:
      return {};
  }
}

}  // namespace

int ReportSuccess() {
  std::cout << "The operation completed successfully.\n";
  return kSuccess;
}

int ReportError(std::string_view message) {
  std::cerr << "ERROR: " << message << "\n";
  return kFailure;
}

int ReportError(LONG error) {
  std::string_view text = ErrorText(error);
  if (!text.empty()) return ReportError(text);
  // A code without a sentence is shown as its number, so 1234 gives "failed with error 1234."
  return ReportError("The registry call failed with error " + std::to_string(error) + ".");
}

int ReportInvalidSyntax(std::string_view verb) {
  std::cerr << "ERROR: Invalid syntax.\n" << Usage(verb);
  return kFailure;
}

int ReportCancelled() {
  // Goes to standard output as an answer, not an error, yet the exit code still tells a script
  // that nothing was done.
  std::cout << "The operation was cancelled by the user.\n";
  return kFailure;
}

std::string Usage(std::string_view verb) {
  std::string usage;
  // An empty verb selects every entry and adds the notes below; a verb not in the table gives an
  // empty string.
  for (const VerbUsage& entry : kUsages)
    if (verb.empty() || entry.verb == verb) usage += entry.lines;
  if (verb.empty())
    usage += "  KEY: ROOT[\\SUBKEY], ROOT being HKEY_CURRENT_USER (HKCU) or HKEY_LOCAL_MACHINE (HKLM)\n"
             "  DIR: the device (else $TRELLIN_DEVICE, else the default device)\n"
             "REG [VERB] /?   (or --help): this usage, or one verb's\n";
  return usage;
}

}  // namespace reg_tool
