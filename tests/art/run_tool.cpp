// Starts a tool through the shell with each argument quoted, and reads its output to the end.
#include "run_tool.h"

#include <sys/wait.h>

#include <cstdio>

namespace art_test {
namespace {

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

ToolRun RunTool(const std::filesystem::path& tool, const std::vector<std::string>& arguments) {
  std::string command = Quoted(tool.string());
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  command += " 2>&1";
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, read);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace art_test
