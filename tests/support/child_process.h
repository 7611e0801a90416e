// A program run by a test as a process of its own: the one child-process runner of the tests.
// Standard output and error are collected in files (so a killed or hung program leaves them
// whole), standard input may be a pipe the test writes to, and a program still running after the
// caller's time limit has its thread stacks printed and is ended.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct ChildEnd {
  int exitCode = -1;  // 128 + the signal for a program ended by one; 124 for one the test ended as hung
  int signal = 0;     // the signal that ended it, or 0
  std::string output;
  std::string errors;  // empty when standard error went with the output
};

struct ChildOptions {
  using Environment = std::vector<std::pair<std::string, std::string>>;
  enum class Input {
    Inherited,  // the test's own standard input
    Nothing,    // /dev/null
    Pipe,       // a pipe for WriteInput and WriteLine, closed by CloseInput or Wait
  };

  // Where the files of standard output and error go; without one the child has a folder of its
  // own, removed with it.
  std::filesystem::path outputFolder;
  // Added to the test's own environment, each replacing a variable of the same name.
  Environment environment;
  // The folder the program starts in; the test's own without one.
  std::filesystem::path workingFolder;
  // Words put before the program, such as valgrind and its options.
  std::vector<std::string> runner;
  Input input = Input::Inherited;
  // Standard error written into the output, in the order the program wrote them (as 2>&1).
  bool errorsIntoOutput = false;
  // How long Wait, WaitForOutput and ReadLine wait before taking the program for hung: a guard
  // against a program that hangs, not a measure of how fast it is.
  std::chrono::milliseconds timeLimit = std::chrono::seconds(120);
};

class ChildProcess {
 public:
  using Environment = ChildOptions::Environment;

  // Starts `arguments[0]` (found on PATH when it has no slash) as `options` say.
  explicit ChildProcess(const std::vector<std::string>& arguments, ChildOptions options = {});
  // A program still running is ended, as a crash would end it.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The process id, for a test that looks for what the program left (such as a runner's log).
  pid_t Id() const { return id_; }

  std::string OutputSoFar() const;
  // Waits until standard output holds `text`; false when the program ended first or never wrote it.
  bool WaitForOutput(const std::string& text) const;
  bool HasEnded() const;

  // With Input::Pipe: writes to the program's standard input (false when it no longer reads),
  // and closes it.
  bool WriteInput(const std::string& text);
  void WriteLine(const std::string& line);  // throws when the program no longer reads
  void CloseInput();
  // The next line of standard output; nothing once the program has ended without another (or
  // after the time limit, which only a hung program takes).
  std::optional<std::string> ReadLine();

  // Closes standard input and waits for the end; a program that has hung is ended after the
  // time limit and reported so, with its threads' stacks. A second call gives the same end.
  ChildEnd Wait();
  // Ends the program at once, as a crash would, leaving whatever it had made behind.
  void Kill();

 private:
  int Collect();

  ChildOptions options_;
  pid_t process_ = -1;
  pid_t id_ = -1;
  int exitCode_ = -1;
  int signal_ = 0;
  int input_ = -1;
  std::size_t lineStart_ = 0;
  std::filesystem::path ownFolder_;
  std::filesystem::path outputFile_;
  std::filesystem::path errorsFile_;
};

// Starts the program, closes its input and waits for its end.
ChildEnd RunToEnd(const std::vector<std::string>& arguments, ChildOptions options = {});

// The lines of `text` that `wanted` keeps, in order.
std::vector<std::string> LinesWith(const std::string& text, const std::function<bool(const std::string&)>& wanted);

// Whether `text` begins with one of `prefixes`.
bool StartsWithAny(const std::string& text, const std::vector<std::string>& prefixes);

}  // namespace testing_support
