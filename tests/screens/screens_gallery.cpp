// Writes a frame of each screen, with the tab bar over it, as PNG files to look at:
// screens-gallery [FOLDER] (default: screens-out beside the executable).
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "device/provision.h"
#include "game/game_state.h"
#include "game_fixture.h"
#include "gdi/pixels/pixel_buffer.h"
#include "screens/screen_layout.h"
#include "screens/screen_painters.h"
#include "screens/ui_font.h"
#include "shared/app_state.h"
#include "tabbar/pointer_routing.h"
#include "tabbar/tab_bar_painter.h"
#include "temporary_device.h"

namespace {

// One PNG to write. StartWindow sets the common state, arrange changes what this picture needs,
// and painter then draws the screen beneath the tab bar.
struct Picture {
  const char* name;
  int width;
  int height;
  std::function<void()> arrange;
  void (*painter)(HDC);
};

// Starts every picture from the same state, so that nothing an earlier arrange function changed
// shows up in a later one. InitScreens prepares the screens; the bar's image, font and label
// rectangles are set up here by hand.
void StartWindow(int width, int height) {
  screenWidth = width;
  screenHeight = height;
  game_testing::ResetGame();
  RECT whole;
  SetRect(&whole, 0, 0, width, height);
  InitScreens(nullptr, nullptr, whole);
  barSkinImage = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(129));
  barSkinDC = CreateCompatibleDC(nullptr);
  SelectObject(barSkinDC, barSkinImage);
  barLabelFont = CreateUiFont(14, FALSE, FALSE);
  // Labels are 120 pixels wide and take the bottom 14 rows, the height of their font. On a
  // 640-pixel screen tab 2 gets (240, 626)-(360, 640).
  for (int tab = 0; tab < TAB_COUNT; ++tab) SetRect(&barLabelRects[tab], 120 * tab, height - 14, 120 * tab + 120, height);
  barPosition = 0.0f;
  barDragging = false;
}

// Each DC is deleted before the image that belongs to it, since a bitmap still selected into a DC
// cannot be deleted.
void EndWindow() {
  DeleteDC(barSkinDC);
  DeleteObject(barSkinImage);
  DeleteObject(barLabelFont);
  DeleteDC(gameSkinDC);
  DeleteObject(gameSkinImage);
  DeleteObject(titleFont);
  DeleteObject(gridBrush);
}

bool WriteFrame(const Picture& picture, const std::filesystem::path& folder) {
  StartWindow(picture.width, picture.height);
  // Has to follow StartWindow, which would otherwise reset what it arranges.
  picture.arrange();
  HDC frameDC = CreateCompatibleDC(nullptr);
  HBITMAP frameBitmap = CreateCompatibleBitmap(nullptr, picture.width, picture.height);
  HGDIOBJ previous = SelectObject(frameDC, frameBitmap);
  SetBkMode(frameDC, TRANSPARENT);
  picture.painter(frameDC);
  // Drawn after the screen so that the bar lies over it.
  PaintTabBar(frameDC, barSkinDC, barPosition);
  // The pixels belong to the bitmap, so the file is written before anything is released. The
  // result is kept until the end so that a failed write still cleans up.
  const bool written = platform::gdi::WritePngFile(folder / (std::string(picture.name) + ".png"),
                                                   *platform::gdi::FindBitmapPixels(frameBitmap));
  // Takes the bitmap out of the DC; otherwise it could not be deleted.
  SelectObject(frameDC, previous);
  DeleteObject(frameBitmap);
  DeleteDC(frameDC);
  EndWindow();
  return written;
}

void Board(const std::string& picture) { game_testing::SetBoard(picture); }

// The name becomes the file name, so two equal names would overwrite each other. An empty arrange
// function shows the state StartWindow leaves.
const Picture PICTURES[] = {
    {"home-at-start", 480, 640, [] {}, PaintHomeScreen},
    {"home-in-game", 480, 640,
     [] {
       gameState.playing = 1;
       Board("OX.oXO..X");
       gameState.scoreOne = 3;
       gameState.scoreTwo = 12;
     },
     PaintHomeScreen},
    {"home-player-two-to-play", 480, 640,
     [] {
       gameState.playing = 1;
       gameState.currentPlayer = 2;
       Board("O.x.O.X..");
     },
     PaintHomeScreen},
    {"home-after-o-won", 480, 640, [] { gameState.lastResult = 1; gameState.upperPressed = 1; }, PaintHomeScreen},
    {"home-after-x-won", 480, 640, [] { gameState.lastResult = 2; }, PaintHomeScreen},
    {"home-after-draw", 480, 640, [] { gameState.lastResult = 0; }, PaintHomeScreen},
    {"home-dragging-the-bar", 480, 640,
     [] {
       barDragging = true;
       // Between two tabs: the pictures below use 1.0 for settings and 2.0 for save and load.
       barPosition = 1.3f;
     },
     PaintHomeScreen},
    {"settings", 480, 640, [] { barPosition = 1.0f; }, PaintSettingsScreen},
    {"settings-reset-pressed", 480, 640, [] { gameState.upperPressed = 1; barPosition = 1.0f; }, PaintSettingsScreen},
    {"save-load", 480, 640, [] { barPosition = 2.0f; }, PaintSaveLoadScreen},
    {"scores", 480, 640,
     [] {
       gameState.scoreOne = 7;
       gameState.scoreTwo = 2147483647;
       barPosition = 3.0f;
     },
     PaintScoresScreen},
    {"home-in-game-480x800", 480, 800,
     [] {
       gameState.playing = 1;
       Board("OX.oXO..X");
     },
     PaintHomeScreen},
    {"settings-480x800", 480, 800, [] { barPosition = 1.0f; }, PaintSettingsScreen},
    {"home-in-game-without-skins", 480, 640,
     [] {
       gameState.playing = 1;
       Board("OX.oXO..X");
       SelectObject(barSkinDC, nullptr);
       DeleteObject(gameSkinImage);
       // Cleared so that EndWindow does not delete the same image a second time.
       gameSkinImage = nullptr;
     },
     PaintHomeScreen},
};

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder =
      argc > 1 ? std::filesystem::path(argv[1])
               : std::filesystem::read_symlink("/proc/self/exe").parent_path() / "screens-out";
  std::filesystem::create_directories(folder);
  // Must exist before ProvisionDevice runs and outlive every picture.
  testing_support::TemporaryDevice device;
  platform::device::ProvisionDevice();
  int failures = 0;
  for (const Picture& picture : PICTURES) {
    if (!WriteFrame(picture, folder)) {
      std::fprintf(stderr, "screens-gallery: cannot write %s\n", picture.name);
      // One failed picture does not stop the others; the program carries on and returns 1 at the
      // end.
      ++failures;
    }
  }
  std::printf("screens-gallery: %s\n", folder.c_str());
  return failures == 0 ? 0 : 1;
}
