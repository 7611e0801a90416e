// The program's own window on a private device, put on each screen a person sees, for benchmarks
// that paint it through its window procedure.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform.h"

namespace program_bench {

// What one benchmark frame shows.
struct ProgramScreen {
  std::string name;
  void (*show)();  // puts the game, bar and screen into the state this frame shows
};

// Home between games and with a game on the board, settings, save and load, scores, and the
// board while a finger drags the bar (large icon and highlight between two tabs).
const std::vector<ProgramScreen>& ProgramScreens();

// A finger sliding along the bar on that last screen: the highlight moves a tenth of a tab, to
// and fro between the first tab and the last, as a frame's worth of a steady slide.
void SlideTheBar();

class ProgramWindow {
 public:
  // Makes a private device with the phone's files and the program's window on it, on a screen
  // of the size the program was started with, or of `width` x `height`.
  ProgramWindow();
  ProgramWindow(int width, int height);
  ~ProgramWindow();
  ProgramWindow(const ProgramWindow&) = delete;
  ProgramWindow& operator=(const ProgramWindow&) = delete;

  // One WM_PAINT through MainWindowProc: the frame made, drawn, copied to the window, deleted.
  void PaintFrame();
  // The same after one pixel of the window was drawn over with itself: the window's pixels are
  // then not known to be the last frame's, so this frame is drawn and shown in full, as one that
  // differs from the last.
  void PaintNewFrame();
  // The bytes of one frame: the screen's width times its height times 4.
  std::size_t FrameBytes() const;
  // The window comes to the front as on a phone: full screen, the taskbar hidden, shown.
  void Activate();

 private:
  std::filesystem::path device_;
  HWND window_;
};

}  // namespace program_bench
