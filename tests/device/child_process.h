// A program run as a real process of its own, with its standard input and output at hand.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace device_testing {

class ChildProcess {
 public:
  // Starts `arguments[0]` with those arguments; standard error is collected as well.
  explicit ChildProcess(const std::vector<std::string>& arguments);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void WriteLine(const std::string& line);
  // The next line of standard output; nothing once it has closed (or after a long time that only
  // a hung process takes, so that no test can hang).
  std::optional<std::string> ReadLine();
  // Closes standard input and waits for the exit code.
  int Finish();
  void Kill();

  // Everything written to standard output and error up to the exit (after Finish).
  const std::string& Output() const { return output_; }
  const std::string& Errors() const { return errors_; }

 private:
  void CollectRest();

  pid_t pid_ = -1;
  int input_ = -1;
  int output_fd_ = -1;
  int errors_fd_ = -1;
  std::string pending_;
  std::string output_;
  std::string errors_;
  std::optional<int> exitCode_;
};

// Runs a program to its end and gives its exit code, standard output and standard error.
struct Finished {
  int exitCode;
  std::string output;
  std::string errors;
};
Finished RunToEnd(const std::vector<std::string>& arguments);

}  // namespace device_testing
