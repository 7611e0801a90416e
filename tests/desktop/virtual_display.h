// An X server of a test's own (Xvfb on a display number it chooses itself), ended with the test.
#pragma once

#include <sys/types.h>

#include <string>

namespace desktop_tests {

class VirtualDisplay {
 public:
  // Starts Xvfb with one screen of `width` x `height` pixels; throws std::runtime_error when it
  // does not come up.
  VirtualDisplay(int width, int height);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N", for DISPLAY.
  const std::string& name() const { return name_; }

 private:
  pid_t server_ = -1;
  std::string name_;
};

}  // namespace desktop_tests
