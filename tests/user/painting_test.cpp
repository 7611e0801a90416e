// Update regions and painting: what invalidation and validation leave to paint, when the
// background is erased, and what a hidden window keeps.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "recording_window.h"

namespace user_tests {
namespace {

// Gives a rectangle as left, top, right, bottom for the failure messages, in the order the case
// table writes it.
std::string Describe(const RECT& rect) {
  return "{" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " + std::to_string(rect.right) +
         ", " + std::to_string(rect.bottom) + "}";
}

// One step on a 100 x 100 window whose update region starts empty.
struct RegionStep {
  bool invalidate;  // false: validate
  RECT rect;
};

struct RegionCase {
  const char* name;
  std::vector<RegionStep> steps;
  RECT expectedBounds;  // what GetUpdateRect and BeginPaint report; empty when nothing waits
};

void PrintTo(const RegionCase& regionCase, std::ostream* out) { *out << regionCase.name; }

constexpr bool kInvalidate = true;
constexpr bool kValidate = false;

// The region must be kept as an exact area, with only its bounds reported. When the band from 40
// to 60 is validated, 0 to 40 and 60 to 100 remain and the bounds are still 0 to 100; validating 0
// to 40 then gives 60 to 100. Code that kept only a bounding box could not tell that the middle
// had gone, and would answer 40 to 100.
const RegionCase REGION_CASES[] = {
    {"OneInvalidRectangle", {{kInvalidate, {10, 20, 30, 40}}}, {10, 20, 30, 40}},
    {"TwoRectanglesMakeTheirBoundingBox",
     {{kInvalidate, {0, 0, 10, 10}}, {kInvalidate, {50, 60, 70, 80}}},
     {0, 0, 70, 80}},
    {"ValidatingOneOfTwoRectanglesLeavesTheOther",
     {{kInvalidate, {0, 0, 10, 10}}, {kInvalidate, {50, 60, 70, 80}}, {kValidate, {0, 0, 10, 10}}},
     {50, 60, 70, 80}},
    {"ValidatingTheTopHalfLeavesTheBottomHalf",
     {{kInvalidate, {0, 0, 100, 100}}, {kValidate, {0, 0, 100, 50}}},
     {0, 50, 100, 100}},
    {"ValidatingAMiddleBandKeepsTheBoundsUntilOneSideGoesToo",
     {{kInvalidate, {0, 0, 100, 100}}, {kValidate, {40, 0, 60, 100}}, {kValidate, {0, 0, 40, 100}}},
     {60, 0, 100, 100}},
    {"ValidatingAHoleKeepsTheBounds",
     {{kInvalidate, {0, 0, 100, 100}}, {kValidate, {10, 10, 90, 90}}},
     {0, 0, 100, 100}},
    {"ValidatingTheRingAroundAHoleLeavesTheHole",
     {{kInvalidate, {0, 0, 100, 100}},
      {kValidate, {0, 0, 100, 10}},
      {kValidate, {0, 90, 100, 100}},
      {kValidate, {0, 0, 10, 100}},
      {kValidate, {90, 0, 100, 100}}},
     {10, 10, 90, 90}},
    {"ValidatingEveryPieceLeavesNothing",
     {{kInvalidate, {0, 0, 100, 100}}, {kValidate, {0, 0, 50, 100}}, {kValidate, {50, 0, 100, 100}}},
     {0, 0, 0, 0}},
    {"InvalidatingAgainAfterAValidationCountsAgain",
     {{kInvalidate, {0, 0, 100, 100}}, {kValidate, {0, 0, 100, 100}}, {kInvalidate, {5, 5, 6, 6}}},
     {5, 5, 6, 6}},
    {"OverlappingInvalidationsAreValidatedByTheirUnion",
     {{kInvalidate, {0, 0, 60, 60}}, {kInvalidate, {40, 40, 100, 100}}, {kValidate, {0, 0, 60, 60}},
      {kValidate, {40, 40, 100, 100}}},
     {0, 0, 0, 0}},
    {"AnInvertedRectangleIsTheOneBetweenItsCorners", {{kInvalidate, {60, 70, 10, 20}}}, {10, 20, 60, 70}},
    {"ValidatingOutsideTheRegionChangesNothing",
     {{kInvalidate, {10, 10, 20, 20}}, {kValidate, {50, 50, 90, 90}}},
     {10, 10, 20, 20}},
};

// Runs once for each row of REGION_CASES, every time with a fresh window.
class UpdateRegionTest : public WindowTest, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(UpdateRegionTest, LeavesToPaintWhatStaysInvalid) {
  HWND window = MakeWindow(u"region", WS_VISIBLE, {0, 52, 100, 100});
  // A window made visible starts with its whole client area waiting to be painted; this empties
  // the region so that the steps alone decide what is left.
  ValidateRect(window, nullptr);
  for (const RegionStep& step : GetParam().steps) {
    if (step.invalidate) {
      InvalidateRect(window, &step.rect, FALSE);
    } else {
      ValidateRect(window, &step.rect);
    }
  }
  const RECT& expected = GetParam().expectedBounds;
  RECT pending;
  // Asked before UpdateWindow, whose paint would empty the region. With nothing waiting,
  // GetUpdateRect returns FALSE and sets the rectangle to all zeros, which is what the empty rows
  // compare with.
  EXPECT_EQ(GetUpdateRect(window, &pending, FALSE) != FALSE, !IsRectEmpty(&expected));
  EXPECT_TRUE(EqualRect(&pending, &expected)) << Describe(pending) << " instead of " << Describe(expected);
  ClearLog();
  // UpdateWindow sends WM_PAINT straight to the window, and only when the region is not empty, so
  // no message loop is needed and the log holds one paint or none.
  UpdateWindow(window);
  const auto paints = Only({WM_PAINT});
  if (IsRectEmpty(&expected)) {
    EXPECT_TRUE(paints.empty());
  } else {
    ASSERT_EQ(paints.size(), 1u);
    // The area handed to the paint must agree with what GetUpdateRect said before it.
    EXPECT_TRUE(EqualRect(&paints[0].paintRect, &expected)) << Describe(paints[0].paintRect) << " instead of " << Describe(expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Regions, UpdateRegionTest, ::testing::ValuesIn(REGION_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The two handlers work together through eraseDC: the erase handler notes the DC it was given, and
// the paint handler compares it with the one BeginPaint returned.
class PaintingTest : public WindowTest {
 protected:
  // Records, in order, the paints that begin and the erases that arrive.
  void WatchPaintsAndErases() {
    Handle(WM_PAINT, [this](HWND window, WPARAM, LPARAM) -> std::optional<LRESULT> {
      // Noted before BeginPaint, because BeginPaint is what sends a pending WM_ERASEBKGND.
      events.push_back("paint");
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      events.push_back(paint.hdc == dc && dc == eraseDC ? "begun, erased on its DC" : "begun");
      EndPaint(window, &paint);
      return 0;
    });
    Handle(WM_ERASEBKGND, [this](HWND, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
      eraseDC = reinterpret_cast<HDC>(wParam);
      // Gives no result of its own, so the erase is watched here without being answered.
      return std::nullopt;
    });
  }
  std::vector<std::string> events;
  HDC eraseDC = nullptr;
};

TEST_F(PaintingTest, AWindowCreatedVisibleIsErasedWhileItIsShownBeforeItsFirstPaint) {
  WatchPaintsAndErases();
  HWND window = MakeWindow(u"erased");
  EXPECT_EQ(Only({WM_ERASEBKGND}).size(), 1u) << "erased as it was shown";
  // Showing the window sends the erase at once, while the paint waits until the queue is asked for
  // a message.
  EXPECT_TRUE(Only({WM_PAINT}).empty());
  MSG message;
  ASSERT_TRUE(PeekMessageW(&message, window, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_PAINT)) << "then the queue hands out its paint";
  // PM_REMOVE does not settle a WM_PAINT; the BeginPaint in the dispatched handler does. The list
  // below still has one erase, so BeginPaint did not erase a second time.
  DispatchMessageW(&message);
  EXPECT_EQ(KindsOf({WM_ERASEBKGND, WM_PAINT}), (std::vector<UINT>{WM_ERASEBKGND, WM_PAINT}))
      << "with nothing left to erase";
}

struct EraseCase {
  const char* name;
  BOOL eraseOnInvalidate;
  bool erased;
};

void PrintTo(const EraseCase& eraseCase, std::ostream* out) { *out << eraseCase.name; }

// Builds on PaintingTest for its handlers and adds the erase flag as the parameter.
class EraseTest : public PaintingTest, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(EraseTest, BeginPaintErasesOnlyWhenAnInvalidationAskedForIt) {
  HWND window = MakeWindow(u"erase");
  // Finishes the first paint before the handlers are installed, so eraseDC is still null and can
  // only be set by an erase that the invalidation below causes.
  UpdateWindow(window);
  WatchPaintsAndErases();
  ClearLog();
  InvalidateRect(window, nullptr, GetParam().eraseOnInvalidate);
  UpdateWindow(window);
  EXPECT_EQ(Only({WM_ERASEBKGND}).size(), GetParam().erased ? 1u : 0u);
  // UpdateWindow has already run the paint handler when it returns, so the last event belongs to
  // this paint.
  EXPECT_EQ(events.back(), GetParam().erased ? "begun, erased on its DC" : "begun");
}

INSTANTIATE_TEST_SUITE_P(Erases, EraseTest,
                         ::testing::Values(EraseCase{"InvalidatedWithErase", TRUE, true},
                                           EraseCase{"InvalidatedWithoutErase", FALSE, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintingTest, AHiddenWindowHasNothingToPaintUntilItIsShownWhole) {
  HWND window = MakeWindow(u"hidden", 0, {0, 52, 100, 100});
  RECT pending;
  EXPECT_FALSE(GetUpdateRect(window, &pending, FALSE)) << "a window created hidden waits to be painted";
  const RECT part{10, 10, 20, 20};
  // Erasing is asked for as well, so the check further down shows that neither a paint nor an
  // erase comes of it.
  InvalidateRect(window, &part, TRUE);
  EXPECT_FALSE(GetUpdateRect(window, &pending, FALSE)) << "a hidden window took an invalidation";
  UpdateWindow(window);
  EXPECT_TRUE(Only({WM_PAINT, WM_ERASEBKGND}).empty());

  ShowWindow(window, SW_SHOW);
  ASSERT_TRUE(GetUpdateRect(window, &pending, FALSE));
  const RECT whole{0, 0, 100, 100};
  // The whole client area waits, not just the part invalidated while hidden, and in client
  // coordinates: it starts at 0, 0 although the window is at 0, 52.
  EXPECT_TRUE(EqualRect(&pending, &whole)) << Describe(pending);
  UpdateWindow(window);
  EXPECT_EQ(KindsOf({WM_PAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_ERASEBKGND, WM_PAINT}));

  // Gives the visible window something to paint, so that hiding it has a region to drop.
  InvalidateRect(window, &part, FALSE);
  ShowWindow(window, SW_HIDE);
  EXPECT_FALSE(GetUpdateRect(window, &pending, FALSE)) << "hiding kept the update region";
  ClearLog();
  UpdateWindow(window);
  EXPECT_TRUE(Only({WM_PAINT}).empty());
}

TEST_F(PaintingTest, GetDcDrawsOnTheWindowAndANullWindowsContextReadsTheScreen) {
  HWND window = MakeWindow(u"drawn", WS_VISIBLE, {30, 100, 50, 40});
  // Gets the pending paint out of the way before the test draws outside WM_PAINT.
  UpdateWindow(window);
  HDC dc = GetDC(window);
  ASSERT_NE(dc, nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(208, 22, 17));
  const RECT part{5, 6, 15, 16};
  FillRect(dc, &part, brush);
  EXPECT_EQ(GetPixel(dc, 5, 6), RGB(208, 22, 17));
  // A release under the wrong window fails and leaves the DC held, which is why the next one, with
  // the right window, still succeeds.
  EXPECT_EQ(ReleaseDC(nullptr, dc), 0) << "given back for another window";
  EXPECT_EQ(ReleaseDC(window, dc), 1);
  EXPECT_EQ(ReleaseDC(window, dc), 0) << "given back twice";
  DeleteObject(brush);

  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  // The client pixel (5, 6) of a window at (30, 100) is (35, 106) on the screen. The pixel at 34
  // lies just left of the filled part and must have kept its black.
  EXPECT_EQ(GetPixel(screen, 30 + 5, 100 + 6), RGB(208, 22, 17)) << "in screen pixels";
  EXPECT_EQ(GetPixel(screen, 30 + 4, 100 + 6), RGB(0, 0, 0));
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  // Clears the thread's last error, so that the code read below cannot be left over from earlier
  // calls.
  SetLastError(0);
  DestroyWindow(window);
  EXPECT_EQ(GetDC(window), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(PaintingTest, AContextStillHeldOnADestroyedWindowGoesWithIt) {
  HWND window = MakeWindow(u"held", WS_VISIBLE, {0, 52, 20, 20});
  HDC dc = GetDC(window);
  ASSERT_NE(dc, nullptr);
  DestroyWindow(window);
  // The handle is used on purpose after its window is gone: reading through it must give
  // CLR_INVALID, and releasing it must report 0, since destroying the window already took the DC.
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
  EXPECT_EQ(ReleaseDC(window, dc), 0);
}

}  // namespace
}  // namespace user_tests
