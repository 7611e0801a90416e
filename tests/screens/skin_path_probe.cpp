// Lays the screens out as window creation does and says whether a game skin was loaded, so that a
// test can run it from folders whose paths are as long as it needs.
#include <cstdio>

#include "screens/screen_layout.h"

int main() {
  RECT screen;
  SetRect(&screen, 0, 0, 480, 640);
  InitScreens(nullptr, nullptr, screen);
  std::puts(gameSkinImage != nullptr ? "skin loaded" : "no skin");
  return 0;
}
