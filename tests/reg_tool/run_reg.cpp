// Runs the real build/bin/reg as a process and collects what it says.
#include "run_reg.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "temporary_device.h"

namespace reg_tool_testing {
namespace {

// Reads both pipes together, so that neither fills up while the other is waited on.
void Collect(int outPipe, int errPipe, RegRun& run) {
  pollfd pipes[2] = {{outPipe, POLLIN, 0}, {errPipe, POLLIN, 0}};
  std::string* sinks[2] = {&run.out, &run.err};
  int open = 2;
  while (open > 0) {
    if (poll(pipes, 2, -1) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      // A pipe whose writer has gone may report only a hang-up, not readable data; testing for any
      // event still leads to the read that finds its end.
      if (pipes[i].fd < 0 || pipes[i].revents == 0) continue;
      char buffer[4096];
      ssize_t got = read(pipes[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(got));
      } else {
        close(pipes[i].fd);
        // poll skips a negative descriptor, so the finished pipe stays in the array while the
        // other is still read.
        pipes[i].fd = -1;
        --open;
      }
    }
  }
}

}  // namespace

RegRun RunReg(const std::vector<std::string>& arguments, const std::string& input,
              const std::vector<std::string>& environment) {
  std::string program = (testing_support::BuildFolder() / "bin" / "reg").string();
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
  pid_t child = fork();
  if (child == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    // The child must drop its copy of in[1] as well, or its standard input would never reach the
    // end.
    for (int descriptor : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(descriptor);
    for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> argv{program.data()};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output copied from
    // the parent.
    _exit(127);
  }
  close(in[0]);
  // While the parent held a write end open, Collect would never see the end of that pipe.
  close(out[1]);
  close(err[1]);
  // Without this, writing to a tool that has already exited would kill the test process instead of
  // making write return -1.
  signal(SIGPIPE, SIG_IGN);
  for (std::size_t sent = 0; sent < input.size();) {
    ssize_t written = write(in[1], input.data() + sent, input.size() - sent);
    if (written <= 0) break;  // the tool ended without reading all of it
    sent += static_cast<std::size_t>(written);
  }
  close(in[1]);
  RegRun run;
  Collect(out[0], err[0], run);
  int status = 0;
  waitpid(child, &status, 0);
  // A tool ended by a signal gives 128 plus its number, so signal 9 becomes 137.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

}  // namespace reg_tool_testing
