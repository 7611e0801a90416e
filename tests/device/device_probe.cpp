// A small process for the device tests: it joins its device or holds a named event, and obeys
// commands read line by line from standard input, answering each on standard output.
//   device_probe --device DIR [join] [event NAME]
//   commands: set, reset, pulse, wait MS, quit
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "device/device.h"
#include "device/device_services.h"
#include "platform.h"

namespace {

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

void Answer(const std::string& line) { std::cout << line << std::endl; }

}  // namespace

int main(int argc, char** argv) {
  HANDLE event = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--device" && i + 1 < argc) {
      platform::device::SetRoot(argv[++i]);
    } else if (argument == "join") {
      platform::device::JoinDevice();
      Answer("joined");
    } else if (argument == "event" && i + 1 < argc) {
      const std::u16string name = Wide(argv[++i]);
      event = CreateEventW(nullptr, TRUE, FALSE, name.c_str());
      Answer(event == nullptr ? "failed" : GetLastError() == ERROR_ALREADY_EXISTS ? "exists" : "created");
    } else {
      std::fprintf(stderr, "device_probe: unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  std::string command;
  while (std::getline(std::cin, command)) {
    if (command == "set") {
      Answer(SetEvent(event) ? "done" : "failed");
    } else if (command == "reset") {
      Answer(ResetEvent(event) ? "done" : "failed");
    } else if (command == "pulse") {
      Answer(PulseEvent(event) ? "done" : "failed");
    } else if (command.rfind("wait ", 0) == 0) {
      const DWORD result = WaitForSingleObject(event, static_cast<DWORD>(std::strtoul(command.c_str() + 5, nullptr, 10)));
      Answer(result == WAIT_OBJECT_0 ? "signalled" : result == WAIT_TIMEOUT ? "timeout" : "failed");
    } else if (command == "quit") {
      break;
    }
  }
  return 0;
}
