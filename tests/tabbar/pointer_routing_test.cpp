// Pointer routing between the tab bar and the content: bands, the zone edge, drags, quitting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content_fixture.h"
#include "game/game_state.h"
#include "shared/app_state.h"
#include "tabbar/pointer_routing.h"

namespace {

using game_testing::BoardPicture;
using game_testing::Packed;
using game_testing::SetBoard;

// Drives the three routing functions directly with packed points and reads the result from the
// globals they change: barPosition, barDragging, dragLastX, currentScreen and gameState. SetUp
// gives these a known start, and the tests that loop over rows set again what a row depends on,
// because one row's events change the state the next would start from.
class PointerRouting : public game_testing::ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    // screenHeight is a global that outlives the test, and one test here changes it to 800 and
    // 480, so TearDown puts the old value back.
    savedScreenHeight = screenHeight;
    screenHeight = 640;
    barPosition = 0.0f;
    barDragging = false;
    dragLastX = 0;
    currentScreen = ScreenHome;
    // RECT edges are half open: the strip holds x 0 to 479 and y 0 to 39, so (479, 39) is inside
    // while (480, 10) and (10, 40) are outside.
    SetRect(&exitStripRect, 0, 0, 480, 40);
    // A quit request left in the thread's queue by an earlier test would otherwise be counted as
    // this one's.
    TakeQuitRequest();
  }
  void TearDown() override {
    screenHeight = savedScreenHeight;
    ContentFixture::TearDown();
  }

  // Whether a quit with exit code 0 was posted; every waiting message is taken away. A paint
  // comes after the posted messages and the quit, and stays until the window is validated, so
  // it ends the taking.
  static bool TakeQuitRequest() {
    bool quit = false;
    MSG message;
    // PeekMessageW returns nonzero for WM_QUIT too, unlike GetMessageW, so the quit is seen inside
    // the loop. PM_REMOVE does not take a WM_PAINT away while the window has something to paint,
    // so without the second condition the loop would never end.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_PAINT) {
      if (message.message == WM_QUIT && message.wParam == 0) quit = true;
    }
    return quit;
  }

  int savedScreenHeight = 0;
};

struct Band {
  LONG x;
  float position;
  ScreenId screen;
};

// Each tab is 120 wide, 480 / 4, and the rows hold the first and last x of every tab: 119 / 120
// gives tab 0, 120 / 120 gives tab 1. 65535 is the largest packed x; it must count as far right
// and stay on tab 3, where a signed reading would make it -1 and give tab 0.
const Band BANDS[] = {
    {0, 0.0f, ScreenHome},       {119, 0.0f, ScreenHome},     {120, 1.0f, ScreenSettings},
    {239, 1.0f, ScreenSettings}, {240, 2.0f, ScreenSaveLoad}, {359, 2.0f, ScreenSaveLoad},
    {360, 3.0f, ScreenScores},   {479, 3.0f, ScreenScores},   {65535, 3.0f, ScreenScores},
};

TEST_F(PointerRouting, APressInTheBarPutsTheHighlightOnTheTabUnderIt) {
  for (const Band& band : BANDS) {
    // No band expects 1.5, so a press that left the highlight alone would fail on every row.
    barPosition = 1.5f;
    barDragging = false;
    currentScreen = ScreenScores;
    RoutePointerDown(window.handle(), Packed(band.x, 600));
    EXPECT_EQ(barPosition, band.position) << "x " << band.x;
    EXPECT_TRUE(barDragging) << "x " << band.x;
    EXPECT_EQ(dragLastX, band.x) << "x " << band.x;
    EXPECT_EQ(currentScreen, ScreenScores) << "a press chooses nothing, x " << band.x;
    EXPECT_TRUE(window.TakeRepaintRequest()) << "x " << band.x;
  }
}

TEST_F(PointerRouting, AReleaseInTheBarChoosesTheScreenOfTheTabUnderIt) {
  for (const Band& band : BANDS) {
    // Between two tabs again, so the release itself must snap the highlight to a whole tab.
    barPosition = 0.5f;
    barDragging = true;
    currentScreen = ScreenHome;
    RoutePointerUp(window.handle(), Packed(band.x, 639));
    EXPECT_EQ(barPosition, band.position) << "x " << band.x;
    EXPECT_EQ(currentScreen, band.screen) << "x " << band.x;
    EXPECT_FALSE(barDragging) << "x " << band.x;
    EXPECT_TRUE(window.TakeRepaintRequest()) << "x " << band.x;
    // The release is on the bottom row, far from the exit strip, so it must post no quit.
    EXPECT_FALSE(TakeQuitRequest()) << "x " << band.x;
  }
}

// With a game on the Home screen, a content event clears the preview in cell 0 (none of these
// points lies in a cell); a bar event leaves it and works the bar.
TEST_F(PointerRouting, TheBarZoneIsTheBottom102RowsOfTheScreen) {
  struct Case {
    int height;
    LONG y;
    bool inBar;
  };
  // The zone starts at height - 102: 640 - 102 = 538, 800 - 102 = 698 and 480 - 102 = 378, so the
  // rows pair the last content row with the first bar row. A y of 65535 lies below every screen
  // and counts as the bar.
  const Case cases[] = {
      {640, 0, false},   {640, 537, false}, {640, 538, true},   {640, 639, true},
      {640, 65535, true}, {800, 697, false}, {800, 698, true},  {480, 377, false},
      {480, 378, true},
  };
  for (const Case& c : cases) {
    screenHeight = c.height;
    const std::string where = std::to_string(c.height) + " high, y " + std::to_string(c.y);
    // x 150 is over tab 1, so a release in the bar must choose Settings, which differs from the
    // Home screen each case starts on.
    const LPARAM point = Packed(150, c.y);

    SetBoard("o........");
    gameState.playing = 1;
    gameState.upperPressed = 1;
    currentScreen = ScreenHome;
    barDragging = false;
    RoutePointerDown(window.handle(), point);
    EXPECT_EQ(BoardPicture(), c.inBar ? "o........" : ".........") << "press, " << where;
    EXPECT_EQ(barDragging, c.inBar) << "press, " << where;
    EXPECT_TRUE(window.TakeRepaintRequest()) << "press, " << where;

    SetBoard("o........");
    // Cleared after the press so that the move is judged alone: a move in the bar starts a drag
    // even when no press came before it there.
    barDragging = false;
    RoutePointerMove(window.handle(), point);
    EXPECT_EQ(BoardPicture(), c.inBar ? "o........" : ".........") << "move, " << where;
    EXPECT_EQ(barDragging, c.inBar) << "move, " << where;
    // Unlike a press or a release, a move over the content asks for no repaint here, though it
    // clears the preview.
    EXPECT_EQ(window.TakeRepaintRequest(), c.inBar) << "move, " << where;

    SetBoard("o........");
    RoutePointerUp(window.handle(), point);
    // The flag set by hand above shows who got the release: the content handler clears it, the bar
    // leaves it at 1.
    EXPECT_EQ(gameState.upperPressed, c.inBar ? 1 : 0) << "release, " << where;
    EXPECT_EQ(currentScreen, c.inBar ? ScreenSettings : ScreenHome) << "release, " << where;
    EXPECT_FALSE(barDragging) << "release, " << where;
    EXPECT_TRUE(window.TakeRepaintRequest()) << "release, " << where;
  }
}

enum class Event { Down, Move, Up };

struct Step {
  Event event;
  LONG x;
  LONG y;
  float position;  // barPosition afterwards
  bool dragging;   // barDragging afterwards
};

struct Gesture {
  const char* name;
  std::vector<Step> steps;
  ScreenId screenAfter;
};

TEST_F(PointerRouting, DragsMoveTheHighlightByTheFingersTravelWithinBothEnds) {
  // A move in the bar adds its travel / 120 to the highlight and then clamps to 0 to 3. In the
  // first gesture 2.0 + 220 / 120 is 3.83, cut to 3.0, and moving back 120 gives 2.0 at once,
  // since the excess is not remembered. In the last, the move through the content at x 400 does
  // not count: 2.0 + (310 - 250) / 120 = 2.5.
  const Gesture gestures[] = {
      {"clamped at the last tab, and back at once",
       {{Event::Down, 250, 600, 2.0f, true},
        {Event::Move, 470, 600, 3.0f, true},
        {Event::Move, 350, 600, 2.0f, true},
        {Event::Up, 350, 600, 2.0f, false}},
       ScreenSaveLoad},
      {"clamped at the first tab, and back at once",
       {{Event::Down, 130, 600, 1.0f, true},
        {Event::Move, 0, 600, 0.0f, true},
        {Event::Move, 60, 600, 0.5f, true},
        {Event::Up, 60, 600, 0.0f, false}},
       ScreenHome},
      {"the release chooses by its own x, not the highlight",
       {{Event::Down, 10, 600, 0.0f, true},
        {Event::Move, 370, 600, 3.0f, true},
        {Event::Up, 130, 600, 1.0f, false}},
       ScreenSettings},
      {"lifted in the content between two tabs",
       {{Event::Down, 120, 600, 1.0f, true},
        {Event::Move, 180, 600, 1.5f, true},
        {Event::Up, 180, 300, 1.5f, false}},
       ScreenHome},
      {"from the content into the bar",
       {{Event::Down, 100, 300, 0.0f, false},
        {Event::Move, 200, 400, 0.0f, false},
        {Event::Move, 340, 600, 2.0f, true},
        {Event::Up, 340, 600, 2.0f, false}},
       ScreenSaveLoad},
      {"out of the bar into the content and back",
       {{Event::Down, 250, 600, 2.0f, true},
        {Event::Move, 400, 300, 2.0f, true},
        {Event::Move, 310, 600, 2.5f, true},
        {Event::Up, 310, 600, 2.0f, false}},
       ScreenSaveLoad},
  };
  for (const Gesture& gesture : gestures) {
    barPosition = 0.0f;
    barDragging = false;
    currentScreen = ScreenHome;
    gameState.playing = 1;
    for (std::size_t index = 0; index < gesture.steps.size(); ++index) {
      const Step& step = gesture.steps[index];
      const LPARAM point = Packed(step.x, step.y);
      if (step.event == Event::Down) RoutePointerDown(window.handle(), point);
      if (step.event == Event::Move) RoutePointerMove(window.handle(), point);
      if (step.event == Event::Up) RoutePointerUp(window.handle(), point);
      EXPECT_FLOAT_EQ(barPosition, step.position) << gesture.name << ", step " << index + 1;
      EXPECT_EQ(barDragging, step.dragging) << gesture.name << ", step " << index + 1;
      // EXPECT_FLOAT_EQ allows a few units of rounding, so these exact limits also catch a
      // highlight a hair beyond either end.
      EXPECT_GE(barPosition, 0.0f) << gesture.name << ", step " << index + 1;
      EXPECT_LE(barPosition, 3.0f) << gesture.name << ", step " << index + 1;
    }
    EXPECT_EQ(currentScreen, gesture.screenAfter) << gesture.name;
  }
}

TEST_F(PointerRouting, AReleaseInTheTopStripQuitsAndStillReachesTheContent) {
  struct Case {
    LONG x;
    LONG y;
    bool quits;
  };
  const Case cases[] = {
      {0, 0, true},    {479, 39, true}, {240, 20, true},  {480, 10, false},
      {10, 40, false}, {65535, 10, false},
  };
  for (const Case& c : cases) {
    // The strip must work whether the gesture began in the content or as a drag in the bar; in
    // both cases the release also ends the drag.
    for (const bool pressedInBar : {false, true}) {
      const std::string where = "x " + std::to_string(c.x) + " y " + std::to_string(c.y) +
                                (pressedInBar ? ", pressed in the bar" : ", pressed above");
      gameState.playing = 0;
      currentScreen = ScreenSettings;
      if (pressedInBar) {
        RoutePointerDown(window.handle(), Packed(200, 600));
        // A press in the bar does not reach the content handler, so the flag is set by hand to
        // give the release something to clear. In the other branch the press at (240, 190) sets
        // it.
        gameState.upperPressed = 1;
      } else {
        RoutePointerDown(window.handle(), Packed(240, 190));
      }
      ASSERT_EQ(gameState.upperPressed, 1) << where;
      RoutePointerUp(window.handle(), Packed(c.x, c.y));
      // Taking the request in every round also empties the queue, so that a quit from one case
      // cannot count for the next.
      EXPECT_EQ(TakeQuitRequest(), c.quits) << where;
      EXPECT_EQ(gameState.upperPressed, 0) << "the content handler clears the flags, " << where;
      EXPECT_FALSE(barDragging) << where;
      EXPECT_EQ(currentScreen, ScreenSettings) << where;
      EXPECT_TRUE(window.TakeRepaintRequest()) << where;
    }
  }
}

TEST_F(PointerRouting, AReleaseInTheBarLeavesThePreviewAndThePressedLookOfTheContent) {
  gameState.playing = 1;
  // This press puts the preview in the middle cell, index 4 of the picture.
  RoutePointerDown(window.handle(), Packed(240, 260));
  EXPECT_EQ(BoardPicture(), "....o....");
  // From here the bar takes the events, so the content is never told that the pointer left the
  // cell and its preview stays.
  RoutePointerMove(window.handle(), Packed(240, 600));
  RoutePointerUp(window.handle(), Packed(240, 600));
  EXPECT_EQ(currentScreen, ScreenSaveLoad);
  EXPECT_EQ(BoardPicture(), "....o....");

  // Back on Home the next move over the board takes the preview with it.
  RoutePointerUp(window.handle(), Packed(10, 600));
  RoutePointerMove(window.handle(), Packed(400, 420));
  EXPECT_EQ(BoardPicture(), "........o");
}

TEST_F(PointerRouting, APressedButtonCarriedIntoTheBarStaysPressedOnTheNextScreen) {
  currentScreen = ScreenSettings;
  gameState.playing = 0;
  RoutePointerDown(window.handle(), Packed(240, 190));
  RoutePointerMove(window.handle(), Packed(240, 560));
  // x 60 is over tab 0, so this goes from Settings to Home with the pressed flag still set.
  RoutePointerUp(window.handle(), Packed(60, 560));
  EXPECT_EQ(currentScreen, ScreenHome);
  EXPECT_EQ(gameState.upperPressed, 1);

  // The next release in the content clears the leftover flag, and playing stays 0: the press made
  // on Settings does not start a game on Home.
  RoutePointerUp(window.handle(), Packed(240, 400));
  EXPECT_EQ(gameState.upperPressed, 0);
  EXPECT_EQ(gameState.playing, 0);
}

}  // namespace
