// An X server of a test's own (Xvfb on a display number it chooses itself), ended with the test.
#include "virtual_display.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace desktop_tests {
namespace {

// Only a server that failed takes this long to say which display it took.
constexpr int START_PATIENCE_MS = 60000;

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height) {
  int numberPipe[2];
  if (pipe(numberPipe) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
  const std::string descriptor = std::to_string(numberPipe[1]);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // Without -noreset the server starts over each time its last client leaves, and a program
  // connecting just then (while the test's X tools come and go) is turned away.
  std::vector<std::string> words{"Xvfb", "-displayfd", descriptor, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  server_ = fork();
  if (server_ < 0) throw std::runtime_error("cannot start Xvfb");
  if (server_ == 0) {
    close(numberPipe[0]);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(numberPipe[1]);
  // Xvfb writes the display number it took once it accepts clients.
  std::string number;
  pollfd waiting{numberPipe[0], POLLIN, 0};
  while (number.find('\n') == std::string::npos && poll(&waiting, 1, START_PATIENCE_MS) > 0) {
    char buffer[32];
    const ssize_t got = read(numberPipe[0], buffer, sizeof buffer);
    if (got <= 0) break;
    number.append(buffer, static_cast<std::size_t>(got));
  }
  close(numberPipe[0]);
  if (number.find('\n') == std::string::npos) {
    kill(server_, SIGKILL);
    waitpid(server_, nullptr, 0);
    throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
  }
  name_ = ":" + number.substr(0, number.find('\n'));
}

VirtualDisplay::~VirtualDisplay() {
  kill(server_, SIGTERM);
  waitpid(server_, nullptr, 0);
}

}  // namespace desktop_tests
