// Runs a program as a process of its own and collects its exit code and what it wrote.
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// POSIX leaves this declaration to the program that uses it.
extern char** environ;

namespace testing_support {
namespace {

// Wait, WaitForOutput and ReadLine sleep this long between two looks at the child.
constexpr auto POLL = std::chrono::milliseconds(5);
// Replaces the 137 (128 + 9) that the SIGKILL in Wait would give, so that a hang can be told from
// a kill by someone else.
constexpr int HUNG_EXIT_CODE = 124;

// A file that does not exist yet reads as empty: the child creates its output files itself, so the
// test may look before they are there.
std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The test's environment with `extra` set over it, built before the fork so that the child
// only has to exec.
std::vector<std::string> ChildEnvironment(const ChildProcess::Environment& extra) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // The '=' must follow the name directly: with PATH in `extra`, "PATH=/bin" is dropped but
    // "PATHEXT=x" stays. The size test keeps that index inside the text.
    const bool replaced = std::any_of(extra.begin(), extra.end(), [&](const auto& variable) {
      return text.size() > variable.first.size() && text.compare(0, variable.first.size(), variable.first) == 0 &&
             text[variable.first.size()] == '=';
    });
    if (!replaced) entries.push_back(text);
  }
  for (const auto& [name, value] : extra) entries.push_back(name + "=" + value);
  return entries;
}

// The stacks of a hung program's threads, when gdb is there to read them, so that a hang seen
// once on a busy machine says where it was.
std::string StacksOf(pid_t process) {
  // gdb attaches to the live process, so this has to run before the kill. Without gdb the shell's
  // complaint is discarded and the result is empty.
  const std::string command = "gdb -p " + std::to_string(process) + " -batch -ex 'thread apply all bt' 2>/dev/null";
  FILE* gdb = popen(command.c_str(), "r");
  if (gdb == nullptr) return {};
  std::string stacks;
  char buffer[4096];
  for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, gdb)) > 0;) stacks.append(buffer, got);
  pclose(gdb);
  return stacks;
}

// The pointers lead into the strings of `words`, which must outlive them unchanged until the exec;
// exec finds the end of the list by the null pointer.
std::vector<char*> NullTerminated(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// mkdtemp replaces the X's in place, so `pattern` holds the new folder's name afterwards.
std::filesystem::path NewFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "trellin-child-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error(std::string("mkdtemp failed: ") + std::strerror(errno));
  return pattern;
}

}  // namespace

// Output goes to files rather than pipes, so a child that writes a lot never blocks on a test that
// is not reading, and the text can be read again from its start.
ChildProcess::ChildProcess(const std::vector<std::string>& arguments, ChildOptions options)
    : options_(std::move(options)) {
  // Keeps apart the files of children that share an output folder, such as reg-1.out and
  // reg-2.out.
  static std::atomic<int> serial{0};
  std::filesystem::path folder = options_.outputFolder;
  if (folder.empty()) folder = ownFolder_ = NewFolder();
  const std::string name = std::filesystem::path(arguments.at(0)).filename().string() + "-" + std::to_string(++serial);
  outputFile_ = folder / (name + ".out");
  errorsFile_ = folder / (name + ".err");
  std::vector<std::string> words = options_.runner;
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<std::string> variables = ChildEnvironment(options_.environment);
  std::vector<char*> argv = NullTerminated(words);
  std::vector<char*> envp = NullTerminated(variables);
  int pipeEnds[2] = {-1, -1};
  if (options_.input == ChildOptions::Input::Pipe) {
    // Close-on-exec matters for the write end: a copy left open in a child would keep its standard
    // input from ever reaching end of file.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe failed: ") + std::strerror(errno));
    // A program that ends without reading all its input must not end the test with it.
    signal(SIGPIPE, SIG_IGN);
  }
  const bool nothingIn = options_.input == ChildOptions::Input::Nothing;
  const bool merged = options_.errorsIntoOutput;
  const std::filesystem::path& workingFolder = options_.workingFolder;
  process_ = fork();
  if (process_ < 0) throw std::runtime_error(std::string("fork failed: ") + std::strerror(errno));
  if (process_ == 0) {
    // Only the copies as standard output and error reach the program, whose open files may be few.
    const int output = open(outputFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // Merged output shares one open file and so one write position; opening the file twice would
    // let the two streams overwrite each other.
    const int errors = merged ? output : open(errorsFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // The copies dup2 makes stay open across the exec. _exit skips the exit handlers and stdio
    // buffers inherited from the test, which would otherwise run and be flushed twice.
    if (output < 0 || errors < 0 || dup2(output, STDOUT_FILENO) < 0 || dup2(errors, STDERR_FILENO) < 0) _exit(127);
    if (pipeEnds[0] >= 0 && dup2(pipeEnds[0], STDIN_FILENO) < 0) _exit(127);
    if (nothingIn) {
      const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
      if (nothing < 0 || dup2(nothing, STDIN_FILENO) < 0) _exit(127);
    }
    // Comes after the output files are opened, so their relative paths still count from the test's
    // own folder, while a relative program path counts from the new one.
    if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) _exit(127);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  // Collect resets process_ to -1 once the child is reaped; id_ keeps the number.
  id_ = process_;
  if (pipeEnds[0] >= 0) close(pipeEnds[0]);
  input_ = pipeEnds[1];
}

ChildProcess::~ChildProcess() {
  // The child must be gone before its folder is removed, or it could still be writing there. A
  // folder the caller named is left alone.
  Kill();
  CloseInput();
  if (!ownFolder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(ownFolder_, ignored);
  }
}

std::string ChildProcess::OutputSoFar() const { return ReadWhole(outputFile_); }

bool ChildProcess::HasEnded() const {
  if (process_ < 0) return true;
  siginfo_t ended{};
  // WNOWAIT leaves the ended child unreaped, so Collect can still fetch its status and its id
  // cannot pass to another process meanwhile. si_pid stays 0 while the child runs.
  return waitid(P_PID, static_cast<id_t>(process_), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid != 0;
}

bool ChildProcess::WaitForOutput(const std::string& text) const {
  const auto giveUp = std::chrono::steady_clock::now() + options_.timeLimit;
  while (std::chrono::steady_clock::now() < giveUp) {
    if (OutputSoFar().find(text) != std::string::npos) return true;
    // Reads once more, because the text may have been written between the first read and the end.
    if (HasEnded()) return OutputSoFar().find(text) != std::string::npos;
    std::this_thread::sleep_for(POLL);
  }
  return false;
}

bool ChildProcess::WriteInput(const std::string& text) {
  for (std::size_t sent = 0; sent < text.size();) {
    if (input_ < 0) return false;
    // A pipe may take only part of the text, so the loop goes on from what was accepted.
    const ssize_t written = write(input_, text.data() + sent, text.size() - sent);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;  // the program ended without reading all of it
    sent += static_cast<std::size_t>(written);
  }
  return true;
}

void ChildProcess::WriteLine(const std::string& line) {
  if (!WriteInput(line + "\n")) throw std::runtime_error("cannot write to the child process");
}

void ChildProcess::CloseInput() {
  if (input_ >= 0) close(input_);
  // Makes a second call harmless; the old number may by then belong to another open file.
  input_ = -1;
}

std::optional<std::string> ChildProcess::ReadLine() {
  const auto giveUp = std::chrono::steady_clock::now() + options_.timeLimit;
  for (;;) {
    // Whether it had ended is asked before the output is read, so that no last line is missed.
    const bool ended = HasEnded();
    const std::string output = OutputSoFar();
    // Only lines ended by a newline are returned: from "a\nbc" the first call gives "a" and moves
    // lineStart_ to 2, and once the child has ended the next gives nothing.
    if (const auto end = output.find('\n', lineStart_); end != std::string::npos) {
      std::string line = output.substr(lineStart_, end - lineStart_);
      lineStart_ = end + 1;
      return line;
    }
    if (ended || std::chrono::steady_clock::now() >= giveUp) return std::nullopt;
    std::this_thread::sleep_for(POLL);
  }
}

ChildEnd ChildProcess::Wait() {
  // A child that reads its input to the end would otherwise never finish.
  CloseInput();
  const auto giveUp = std::chrono::steady_clock::now() + options_.timeLimit;
  while (!HasEnded() && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(POLL);
  // Asks again instead of trusting the clock, so a child that ended at the last moment does not
  // count as hung.
  const bool hung = !HasEnded();
  std::string stacks;
  if (hung) {
    stacks = StacksOf(process_);
    kill(process_, SIGKILL);
  }
  ChildEnd ended;
  // Collect also sets signal_, so it has to come before the next line.
  ended.exitCode = Collect();
  ended.signal = signal_;
  ended.output = ReadWhole(outputFile_);
  if (!options_.errorsIntoOutput) ended.errors = ReadWhole(errorsFile_);
  if (hung) {
    ended.exitCode = HUNG_EXIT_CODE;
    (options_.errorsIntoOutput ? ended.output : ended.errors) += "\n(the test ended the program: it had hung)\n" + stacks;
  }
  return ended;
}

void ChildProcess::Kill() {
  if (process_ < 0) return;
  kill(process_, SIGKILL);
  Collect();
}

// Reaps the process once; later calls give the same exit code.
int ChildProcess::Collect() {
  // process_ is -1 once reaped, which lets Wait, Kill and the destructor follow each other in any
  // order.
  if (process_ < 0) return exitCode_;
  int status = 0;
  while (waitpid(process_, &status, 0) < 0 && errno == EINTR) {
  }
  process_ = -1;
  signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return exitCode_;
}

ChildEnd RunToEnd(const std::vector<std::string>& arguments, ChildOptions options) {
  ChildProcess child(arguments, std::move(options));
  // Wait copies the output into the result before the child's destructor removes its folder.
  return child.Wait();
}

std::vector<std::string> LinesWith(const std::string& text, const std::function<bool(const std::string&)>& wanted) {
  std::vector<std::string> lines;
  std::istringstream input(text);
  for (std::string line; std::getline(input, line);)
    if (wanted(line)) lines.push_back(line);
  return lines;
}

bool StartsWithAny(const std::string& text, const std::vector<std::string>& prefixes) {
  // rfind from position 0 can match only at the start, so the rest of the text is not searched.
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&](const std::string& prefix) { return text.rfind(prefix, 0) == 0; });
}

}  // namespace testing_support
