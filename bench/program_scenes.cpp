// The program's own window on a private device, put on each screen a person sees, for benchmarks
// that paint it through its window procedure.
#include "program_scenes.h"

#include <stdlib.h>

#include <stdexcept>

#include "device/device.h"
#include "game/game_state.h"
#include "program_window.h"
#include "shared/app_state.h"
#include "tabbar/pointer_routing.h"
#include "user/screen/screen.h"

namespace program_bench {
namespace {

void ShowScreen(ScreenId screen) {
  testing_support::ResetProgramState();
  currentScreen = screen;
}

// A game under way: four marks and the preview under the finger.
void ShowBoard() {
  ShowScreen(ScreenHome);
  const LONG board[BOARD_CELLS] = {CellPlayerOne, CellEmpty,     CellPlayerTwo, CellEmpty, CellPlayerOne,
                                   CellEmpty,     CellPreviewTwo, CellEmpty,    CellPlayerTwo};
  for (int cell = 0; cell < BOARD_CELLS; ++cell) gameState.board[cell] = board[cell];
  gameState.currentPlayer = 2;
  gameState.playing = 1;
  gameState.scoreOne = 12;
  gameState.scoreTwo = 9;
}

void ShowDragging() {
  ShowBoard();
  barDragging = true;
  barPosition = 1.7f;
}

}  // namespace

void SlideTheBar() {
  static int step = 0;
  step = (step + 1) % 60;
  barPosition = static_cast<float>(step < 30 ? step : 60 - step) / 10.0f;
}

const std::vector<ProgramScreen>& ProgramScreens() {
  static const std::vector<ProgramScreen> screens = {
      {"HomeBetweenGames", [] { ShowScreen(ScreenHome); }},
      {"HomeBoard", ShowBoard},
      {"Settings", [] { ShowScreen(ScreenSettings); }},
      {"SaveLoad", [] { ShowScreen(ScreenSaveLoad); }},
      {"Scores", [] { ShowScreen(ScreenScores); }},
      {"DraggingTheBar", ShowDragging},
  };
  return screens;
}

ProgramWindow::ProgramWindow() : ProgramWindow(screenWidth, screenHeight) {}

// The program reads the screen's size once, at start; a window made here sees the new one.
ProgramWindow::ProgramWindow(int width, int height) {
  platform::user::SetScreenSize(width, height);
  screenWidth = width;
  screenHeight = height;
  std::string pattern = (std::filesystem::temp_directory_path() / "trellin-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  device_ = pattern;
  platform::device::SetRoot(device_);
  window_ = testing_support::CreateProgramWindow();
}

// The window is hidden, not destroyed: its WM_DESTROY would wake the sensor service, which a
// benchmark's device does not run, and say so in a message box.
ProgramWindow::~ProgramWindow() {
  ShowWindow(window_, SW_HIDE);
  std::error_code ignored;
  std::filesystem::remove_all(platform::device::RuntimeFolder(), ignored);
  std::filesystem::remove_all(device_, ignored);
}

void ProgramWindow::PaintFrame() {
  InvalidateRect(window_, nullptr, FALSE);
  SendMessageW(window_, WM_PAINT, 0, 0);
}

void ProgramWindow::PaintNewFrame() {
  HDC dc = GetDC(window_);
  SetPixel(dc, 0, 0, GetPixel(dc, 0, 0));
  ReleaseDC(window_, dc);
  PaintFrame();
}

void ProgramWindow::Activate() { SendMessageW(window_, WM_ACTIVATE, WA_ACTIVE, 0); }

std::size_t ProgramWindow::FrameBytes() const {
  return static_cast<std::size_t>(screenWidth) * static_cast<std::size_t>(screenHeight) * 4;
}

}  // namespace program_bench
