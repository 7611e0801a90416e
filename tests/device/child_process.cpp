// A program run as a real process of its own, with its standard input and output at hand.
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace device_testing {
namespace {

// Only a process that has hung takes this long; the guard keeps a test from hanging with it.
constexpr int HUNG_PROCESS_MILLISECONDS = 30000;

// True means at least one byte was added; the end of the stream and a read error both give false,
// so callers stop on either.
bool ReadSome(int fd, std::string& into) {
  char buffer[4096];
  const ssize_t got = read(fd, buffer, sizeof(buffer));
  if (got <= 0) return false;
  into.append(buffer, static_cast<std::size_t>(got));
  return true;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments) {
  int input[2], output[2], errors[2];
  // Close-on-exec leaves the program only the dup2 copies, which lose the flag. Were it to inherit
  // the write end of its own input, it would never see that input end.
  if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0 || pipe2(errors, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(input[0], STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    dup2(errors[1], STDERR_FILENO);
    execv(argv[0], argv.data());
    // _exit skips the exit handlers and buffered output copied from the test process.
    _exit(127);
  }
  // The output streams end only when no write end is left open, so the parent gives up its copies.
  close(input[0]);
  close(output[1]);
  close(errors[1]);
  input_ = input[1];
  output_fd_ = output[0];
  errors_fd_ = errors[0];
}

ChildProcess::~ChildProcess() {
  if (!exitCode_) {
    // Killed first, so that Finish does not wait for a program that would run on.
    Kill();
    Finish();
  }
}

void ChildProcess::WriteLine(const std::string& line) {
  const std::string text = line + "\n";
  if (input_ < 0 || write(input_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    throw std::runtime_error("cannot write to the child process");
}

std::optional<std::string> ChildProcess::ReadLine() {
  for (;;) {
    // Text already read is used first: "a\nb" gives "a" and leaves "b" for the next call or for
    // CollectRest.
    if (auto end = pending_.find('\n'); end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      output_ += pending_.substr(0, end + 1);
      pending_.erase(0, end + 1);
      return line;
    }
    pollfd readable{output_fd_, POLLIN, 0};
    if (poll(&readable, 1, HUNG_PROCESS_MILLISECONDS) != 1 || !ReadSome(output_fd_, pending_)) return std::nullopt;
  }
}

void ChildProcess::CollectRest() {
  output_ += pending_;
  pending_.clear();
  // Both streams are watched together, so a child that fills one pipe is not stuck while the other
  // is read.
  pollfd streams[2] = {{output_fd_, POLLIN, 0}, {errors_fd_, POLLIN, 0}};
  int open = 2;
  while (open > 0 && poll(streams, 2, HUNG_PROCESS_MILLISECONDS) > 0) {
    for (int i = 0; i < 2; ++i) {
      if (streams[i].fd < 0 || streams[i].revents == 0) continue;
      if (!ReadSome(streams[i].fd, i == 0 ? output_ : errors_)) {
        streams[i].fd = -1;
        --open;
      }
    }
  }
}

int ChildProcess::Finish() {
  if (exitCode_) return *exitCode_;
  // Closing the input first lets a child that reads to the end of it exit.
  if (input_ >= 0) close(input_);
  input_ = -1;
  CollectRest();
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  close(output_fd_);
  close(errors_fd_);
  // A child ended by SIGKILL, signal 9, gives 137.
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return *exitCode_;
}

void ChildProcess::Kill() {
  // Once the child has been waited for, its number may belong to another process.
  if (!exitCode_) kill(pid_, SIGKILL);
}

Finished RunToEnd(const std::vector<std::string>& arguments) {
  ChildProcess child(arguments);
  const int exitCode = child.Finish();
  return {exitCode, child.Output(), child.Errors()};
}

}  // namespace device_testing
