// Starts as the program does on the current device, loads the saved game and prints what it got.
#include <cstdio>

#include "game/game_state.h"
#include "game/saved_game.h"

int main() {
  LoadSavedGame();
  std::printf("board");
  for (const LONG cell : gameState.board) std::printf(" %d", cell);
  std::printf(" scores %d %d grid %d %d %d playing %d player %d result %d\n", gameState.scoreOne,
              gameState.scoreTwo, gridRed, gridGreen, gridBlue, gameState.playing,
              gameState.currentPlayer, gameState.lastResult);
  return 0;
}
