// A program run by a test as a process of its own, its standard output and error collected in files.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct ChildEnd {
  int exitCode;  // 128 + the signal for a program ended by one
  std::string output;
  std::string errors;
};

class ChildProcess {
 public:
  using Environment = std::vector<std::pair<std::string, std::string>>;

  // Starts `arguments[0]` (found on PATH when it has no slash) with `environment` added to the
  // test's own, in `workingFolder` when one is given; standard output and error go to files in
  // `outputFolder`.
  ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& outputFolder,
               const Environment& environment = {}, const std::filesystem::path& workingFolder = {});
  // A program still running is ended, as a crash would end it.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  std::string OutputSoFar() const;
  // Waits until standard output holds `text`; false when the program ended first or never wrote it.
  bool WaitForOutput(const std::string& text) const;
  bool HasEnded() const;
  // Waits for the end; a program that has hung is ended after a long guard and reported so.
  ChildEnd Wait();
  // Ends the program at once, as a crash would, leaving whatever it had made behind.
  void Kill();

 private:
  int Collect();

  pid_t process_ = -1;
  int exitCode_ = -1;
  std::filesystem::path outputFile_;
  std::filesystem::path errorsFile_;
};

// The lines of `text` that `wanted` keeps, in order.
std::vector<std::string> LinesWith(const std::string& text, const std::function<bool(const std::string&)>& wanted);

// Whether `text` begins with one of `prefixes`.
bool StartsWithAny(const std::string& text, const std::vector<std::string>& prefixes);

}  // namespace testing_support
