// Sends each pointer message to the tab bar along the bottom edge or to the content above it.
#include "tabbar/pointer_routing.h"

#include "game/content_input.h"
#include "shared/app_state.h"

float barPosition = 0.0f;
bool barDragging = false;
LONG dragLastX = 0;
RECT exitStripRect;
ScreenId currentScreen = ScreenHome;

namespace {

constexpr int LAST_TAB = 3;

// The screen each tab chooses, from left to right.
const ScreenId TAB_SCREENS[LAST_TAB + 1] = {ScreenHome, ScreenSettings, ScreenSaveLoad,
                                            ScreenScores};

// x and y are unsigned 16-bit halves: a point left of or above the window arrives as a large value.
POINT UnpackPoint(LPARAM lParam) { return POINT{LOWORD(lParam), HIWORD(lParam)}; }

bool InContent(POINT point) { return point.y < screenHeight - BAR_ZONE_HEIGHT; }

// The SCORES band has no right edge.
int TabUnder(LONG x) {
  if (x >= 3 * TAB_WIDTH) return 3;
  if (x >= 2 * TAB_WIDTH) return 2;
  if (x >= TAB_WIDTH) return 1;
  return 0;
}

void RequestRepaint(HWND window) { InvalidateRect(window, nullptr, FALSE); }

}  // namespace

void RoutePointerDown(HWND window, LPARAM lParam) {
  const POINT point = UnpackPoint(lParam);
  dragLastX = point.x;
  if (InContent(point)) {
    OnContentPress(lParam, currentScreen);
    return;
  }
  // The highlight jumps under the finger.
  barPosition = static_cast<float>(TabUnder(point.x));
  barDragging = true;
  RequestRepaint(window);
}

void RoutePointerMove(HWND window, LPARAM lParam) {
  const POINT point = UnpackPoint(lParam);
  if (InContent(point)) {
    OnContentMove(lParam, currentScreen);
    return;
  }
  // Also for a finger that went down in the content and has slid into the bar.
  barDragging = true;
  barPosition += static_cast<float>(point.x - dragLastX) / static_cast<float>(TAB_WIDTH);
  dragLastX = point.x;
  // Travel beyond either end is not remembered, so moving back moves the highlight at once.
  if (barPosition > static_cast<float>(LAST_TAB)) barPosition = static_cast<float>(LAST_TAB);
  if (barPosition < 0.0f) barPosition = 0.0f;
  RequestRepaint(window);
}

void RoutePointerUp(HWND window, LPARAM lParam) {
  barDragging = false;
  const POINT point = UnpackPoint(lParam);
  // The release goes on to be handled as any other, so the content also sees it.
  if (PtInRect(&exitStripRect, point)) PostQuitMessage(0);
  if (InContent(point)) {
    OnContentRelease(lParam, currentScreen);
    return;
  }
  // The tab under the release chooses, wherever the highlight was dragged to.
  const int tab = TabUnder(point.x);
  barPosition = static_cast<float>(tab);
  currentScreen = TAB_SCREENS[tab];
  barDragging = false;
  RequestRepaint(window);
}
