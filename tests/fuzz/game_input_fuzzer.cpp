// The program's window driven by arbitrary sequences of pointer messages, paints and timer ticks
// on arbitrary screens, with the game's invariants checked after every message.
#include <cmath>
#include <cstring>

#include "app/main_window.h"
#include "fuzz_check.h"
#include "fuzz_device.h"
#include "fuzz_target.h"
#include "game/game_state.h"
#include "program_window.h"
#include "tabbar/pointer_routing.h"

namespace {

const WCHAR GAME_KEY[] = u"Software\\orvex\\Glimmerfold\\Trellin";

// The three cells of each row, column and diagonal.
constexpr int LINES[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                             {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};

// Points worth tapping: the nine cells, the two buttons, the four tabs and the top strip.
constexpr POINT LANDMARKS[] = {{80, 100},  {240, 100}, {400, 100}, {80, 260},  {240, 260}, {400, 260},
                               {80, 420},  {240, 420}, {400, 420}, {240, 190}, {240, 290}, {60, 600},
                               {180, 600}, {300, 600}, {420, 600}, {240, 20}};

// One record of the input: what to do, and two 16-bit numbers for it.
struct Step {
  std::uint8_t operation;
  std::uint16_t first;
  std::uint16_t second;
};
constexpr std::size_t STEP_BYTES = 5;

enum Operation { Press, Move, Release, Tap, Paint, ChooseScreen, Tick, OPERATION_COUNT };

HWND ProgramWindow() {
  static const HWND window = [] {
    fuzz_support::FuzzDevice();
    return testing_support::CreateProgramWindow();
  }();
  return window;
}

// A score read back from the store, where a reload takes it from; nothing when absent.
bool StoredScore(LPCWSTR name, LONG* score) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, GAME_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD size = sizeof(*score);
  const bool found = RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(score), &size) ==
                         ERROR_SUCCESS && size == sizeof(*score);
  RegCloseKey(key);
  return found;
}

// A score may stay, go to 0, come back from the store, or rise by one for the game just won.
bool ScoreMayBecome(LONG before, LONG after, LONG player, const GameState& old, LPCWSTR storedName) {
  if (after == before || after == 0) return true;
  if (after == static_cast<LONG>(static_cast<DWORD>(before) + 1u) && old.playing == 1 &&
      gameState.playing == 0 && gameState.lastResult == player)
    return true;
  LONG stored = 0;
  return StoredScore(storedName, &stored) && after == stored;
}

void CheckInvariants(const GameState& old) {
  const GameState& now = gameState;
  FUZZ_CHECK(now.currentPlayer == 1 || now.currentPlayer == 2);
  FUZZ_CHECK(now.playing == 0 || now.playing == 1);
  FUZZ_CHECK(now.upperPressed == 0 || now.upperPressed == 1);
  FUZZ_CHECK(now.lowerPressed == 0 || now.lowerPressed == 1);

  int previews = 0;
  for (const LONG cell : now.board) {
    FUZZ_CHECK(cell >= CellPreviewTwo && cell <= CellPlayerTwo);
    if (cell < 0) ++previews;
  }
  FUZZ_CHECK(previews <= 1);
  for (const auto& line : LINES) {
    const LONG first = now.board[line[0]];
    FUZZ_CHECK(first == CellEmpty || now.board[line[1]] != first || now.board[line[2]] != first);
  }

  FUZZ_CHECK(!std::isnan(barPosition) && barPosition >= 0.0f && barPosition <= 3.0f);

  FUZZ_CHECK(ScoreMayBecome(old.scoreOne, now.scoreOne, 1, old, u"Player1"));
  FUZZ_CHECK(ScoreMayBecome(old.scoreTwo, now.scoreTwo, 2, old, u"Player2"));
  const bool oneRose = now.scoreOne == static_cast<LONG>(static_cast<DWORD>(old.scoreOne) + 1u);
  const bool twoRose = now.scoreTwo == static_cast<LONG>(static_cast<DWORD>(old.scoreTwo) + 1u);
  FUZZ_CHECK(!(oneRose && twoRose));

  // A game that ends by play leaves an empty board and a result.
  if (old.playing == 1 && now.playing == 0) {
    for (const LONG cell : now.board) FUZZ_CHECK(cell == CellEmpty);
    FUZZ_CHECK(now.lastResult >= ResultDraw && now.lastResult <= 2);
  }
}

void Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const GameState old = gameState;
  SendMessageW(window, message, wParam, lParam);
  CheckInvariants(old);
  if (message == WM_LBUTTONUP) FUZZ_CHECK(!barDragging);
}

LPARAM Packed(std::uint16_t x, std::uint16_t y) { return MAKELPARAM(x, y); }

void Run(HWND window, const Step& step) {
  switch (step.operation % OPERATION_COUNT) {
    case Press: Send(window, WM_LBUTTONDOWN, 0, Packed(step.first, step.second)); break;
    case Move: Send(window, WM_MOUSEMOVE, 0, Packed(step.first, step.second)); break;
    case Release: Send(window, WM_LBUTTONUP, 0, Packed(step.first, step.second)); break;
    case Tap: {
      const POINT point = LANDMARKS[step.first % std::size(LANDMARKS)];
      const LPARAM packed = Packed(static_cast<std::uint16_t>(point.x), static_cast<std::uint16_t>(point.y));
      Send(window, WM_LBUTTONDOWN, 0, packed);
      Send(window, WM_LBUTTONUP, 0, packed);
      break;
    }
    case Paint: Send(window, WM_PAINT, 0, 0); break;
    // Any screen number, also the unused 2 and values no tab gives.
    case ChooseScreen: currentScreen = static_cast<ScreenId>(step.first % 8); break;
    case Tick: Send(window, WM_TIMER, FRAME_TIMER_ID, 0); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const HWND window = ProgramWindow();
  testing_support::ResetProgramState();
  RegDeleteKeyW(HKEY_CURRENT_USER, GAME_KEY);
  for (std::size_t offset = 0; offset + STEP_BYTES <= size; offset += STEP_BYTES) {
    Step step;
    step.operation = data[offset];
    step.first = static_cast<std::uint16_t>(data[offset + 1] | (data[offset + 2] << 8));
    step.second = static_cast<std::uint16_t>(data[offset + 3] | (data[offset + 4] << 8));
    Run(window, step);
  }
  return 0;
}
