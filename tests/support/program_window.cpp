// The program's own window, made as start-up makes it, for suites, fuzzers and benchmarks that
// drive its window procedure without a message loop.
#include "program_window.h"

#include <stdexcept>

#include "app/start_up.h"
#include "game/game_state.h"
#include "device/provision.h"
#include "shared/app_state.h"
#include "tabbar/pointer_routing.h"

namespace testing_support {

HWND CreateProgramWindow() {
  platform::device::ProvisionDevice();
  appInstance = GetModuleHandleW(nullptr);
  static const ATOM programClass = RegisterMainClass(appInstance, u"Glimmerfold");
  if (programClass == 0) throw std::runtime_error("the program's window class could not be registered");
  mainWindow = CreateWindowExW(0, u"Glimmerfold", u"Trellin", 0, 0, 0, screenWidth, screenHeight,
                               nullptr, nullptr, appInstance, nullptr);
  if (mainWindow == nullptr) throw std::runtime_error("the program's window could not be made");
  return mainWindow;
}

void ResetProgramState() {
  gameState = GameState{};
  gameState.currentPlayer = 1;
  gameState.lastResult = ResultNone;
  barPosition = 0.0f;
  barDragging = false;
  dragLastX = 0;
  currentScreen = ScreenHome;
}

}  // namespace testing_support
