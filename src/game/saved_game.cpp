// The saved game and the grid colour in the registry, under the game key.
#include "game/saved_game.h"

#include "game/game_state.h"

LONG gridRed = 208;
LONG gridGreen = 22;
LONG gridBlue = 17;

namespace {

const WCHAR GAME_KEY[] = u"Software\\orvex\\Glimmerfold\\Trellin";

LONG OpenGameKey(HKEY* key) {
  return RegCreateKeyExW(HKEY_CURRENT_USER, GAME_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key,
                         nullptr);
}

// Cell values are named by their index: "0" to "8".
void NameCell(int cell, WCHAR* name, int size) { StringCchPrintfW(name, size, u"%d", cell); }

// A value whose data is not exactly 4 bytes keeps the variable as it was instead of splicing a
// few new bytes into the old value.
void ReadNumber(HKEY key, LPCWSTR name, LONG* variable) {
  DWORD data = 0;
  DWORD size = sizeof(data);
  if (RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(&data), &size) ==
          ERROR_SUCCESS &&
      size == sizeof(data)) {
    *variable = static_cast<LONG>(data);
  }
}

void WriteNumber(HKEY key, LPCWSTR name, const LONG* variable) {
  RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(variable), sizeof(*variable));
}

}  // namespace

void LoadSavedGame() {
  HKEY key = nullptr;
  if (OpenGameKey(&key) != ERROR_SUCCESS) return;
  WCHAR name[16];
  for (int cell = 0; cell < BOARD_CELLS; ++cell) {
    NameCell(cell, name, 16);
    ReadNumber(key, name, &gameState.board[cell]);
  }
  ReadNumber(key, u"Player1", &gameState.scoreOne);
  ReadNumber(key, u"Player2", &gameState.scoreTwo);
  ReadNumber(key, u"Red", &gridRed);
  ReadNumber(key, u"Green", &gridGreen);
  ReadNumber(key, u"Blue", &gridBlue);
  RegCloseKey(key);
}

void SaveGame() {
  HKEY key = nullptr;
  if (OpenGameKey(&key) != ERROR_SUCCESS) return;
  WCHAR name[16];
  for (int cell = 0; cell < BOARD_CELLS; ++cell) {
    NameCell(cell, name, 16);
    WriteNumber(key, name, &gameState.board[cell]);
  }
  WriteNumber(key, u"Player1", &gameState.scoreOne);
  WriteNumber(key, u"Player2", &gameState.scoreTwo);
  RegCloseKey(key);
}
