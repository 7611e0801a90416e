// The rectangle calls at their edges: empty and inverted rectangles, shared edges, the half-open rule.
#include <gtest/gtest.h>

#include <string>

#include "platform/rect.h"

namespace {

// What a call leaves in a rectangle it was not meant to write.
constexpr RECT kUntouched{-7, -7, -7, -7};

// One call and what it must return and leave behind. The call is a plain function pointer, so the
// lambdas below capture nothing and use only the constants here and their own locals. Calls that
// write no rectangle expect kUntouched back.
struct RectCase {
  const char* name;
  BOOL (*call)(RECT& result);  // starts as kUntouched
  BOOL expectedReturn;
  RECT expectedResult;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name instead of the
// bytes of the struct.
void PrintTo(const RectCase& rectCase, std::ostream* out) { *out << rectCase.name; }

// Text lets a failed comparison show all four edges, and keeps the check independent of EqualRect,
// which is itself under test.
std::string Edges(const RECT& rect) {
  return "{" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " + std::to_string(rect.right) + ", " +
         std::to_string(rect.bottom) + "}";
}

class RectangleCall : public testing::TestWithParam<RectCase> {};

// The return value is compared exactly, so TRUE means 1 and not just something other than zero.
TEST_P(RectangleCall, FollowsTheDocumentedRule) {
  RECT result = kUntouched;
  EXPECT_EQ(GetParam().call(result), GetParam().expectedReturn);
  EXPECT_EQ(Edges(result), Edges(GetParam().expectedResult));
}

constexpr RECT kSquare{0, 0, 10, 10};
// Four rows high but with left equal to right, so it covers no pixel and counts as empty.
constexpr RECT kZeroWidth{5, 5, 5, 9};
// Right and bottom lie 6 before left and top, which also counts as empty.
constexpr RECT kInverted{8, 8, 2, 2};

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectangleCall,
    testing::Values(
        // UnionRect leaves out empty rectangles; two of them make an empty result of zeros.
        RectCase{"UnionOfTwoEmptyIsZeroAndFalse",
                 [](RECT& result) { return UnionRect(&result, &kZeroWidth, &kInverted); }, FALSE, {0, 0, 0, 0}},
        RectCase{"UnionOfEmptyAndEmptyAtOriginIsZero",
                 [](RECT& result) {
                   RECT atOrigin{0, 0, 0, 0};
                   return UnionRect(&result, &atOrigin, &kZeroWidth);
                 },
                 FALSE, {0, 0, 0, 0}},
        RectCase{"UnionWithEmptyFirstIsTheSecond",
                 [](RECT& result) {
                   // Were the zero-width rectangle counted, the union would begin at its corner
                   // and be {5, 5, 30, 40}.
                   RECT second{20, 20, 30, 40};
                   return UnionRect(&result, &kZeroWidth, &second);
                 },
                 TRUE, {20, 20, 30, 40}},
        RectCase{"UnionWithInvertedSecondIsTheFirst",
                 [](RECT& result) { return UnionRect(&result, &kSquare, &kInverted); }, TRUE, {0, 0, 10, 10}},
        RectCase{"UnionOfApartRectanglesSpansBoth",
                 [](RECT& result) {
                   // The union takes the smaller left and top and the larger right and bottom: 0
                   // of 0 and 20, -5 of 0 and -5, 25 of 10 and 25, 10 of 10 and 3.
                   RECT apart{20, -5, 25, 3};
                   return UnionRect(&result, &kSquare, &apart);
                 },
                 TRUE, {0, -5, 25, 10}},
        RectCase{"UnionIntoItsOwnSource",
                 [](RECT& result) {
                   // The destination is also the first source, so its edges must be read before
                   // they are overwritten. The larger right and bottom come from the second
                   // rectangle, giving 6 and 6.
                   result = RECT{0, 0, 4, 4};
                   RECT second{2, 2, 6, 6};
                   return UnionRect(&result, &result, &second);
                 },
                 TRUE, {0, 0, 6, 6}},
        // IntersectRect gives zeros and FALSE whenever nothing is shared.
        RectCase{"IntersectOfOverlappingIsTheOverlap",
                 [](RECT& result) {
                   // The overlap takes the larger left and top, 5 and 0, and the smaller right and
                   // bottom, 10 and 5.
                   RECT second{5, -5, 15, 5};
                   return IntersectRect(&result, &kSquare, &second);
                 },
                 TRUE, {5, 0, 10, 5}},
        RectCase{"IntersectOfRectanglesSharingAnEdgeIsEmpty",
                 [](RECT& result) {
                   // The larger left and the smaller right are both 10, so no column is shared.
                   // The result must be zeros, not the zero-width {10, 0, 10, 10}.
                   RECT beside{10, 0, 20, 10};
                   return IntersectRect(&result, &kSquare, &beside);
                 },
                 FALSE, {0, 0, 0, 0}},
        RectCase{"IntersectOfApartRectanglesIsZero",
                 [](RECT& result) {
                   // Taking the inner edges alone would give the inverted {20, 20, 10, 10}; the
                   // call must replace that with zeros.
                   RECT apart{20, 20, 30, 30};
                   return IntersectRect(&result, &kSquare, &apart);
                 },
                 FALSE, {0, 0, 0, 0}},
        RectCase{"IntersectWithAnEmptyRectangleInsideIsZero",
                 [](RECT& result) { return IntersectRect(&result, &kSquare, &kZeroWidth); }, FALSE, {0, 0, 0, 0}},
        RectCase{"IntersectWithAnInvertedRectangleIsZero",
                 [](RECT& result) { return IntersectRect(&result, &kInverted, &kSquare); }, FALSE, {0, 0, 0, 0}},
        RectCase{"IntersectIntoItsOwnSource",
                 [](RECT& result) {
                   // Source and destination are the same here too; the inner rectangle lies wholly
                   // within the square, so it comes out unchanged.
                   result = kSquare;
                   RECT inside{2, 3, 4, 5};
                   return IntersectRect(&result, &result, &inside);
                 },
                 TRUE, {2, 3, 4, 5}},
        // OffsetRect moves every edge, empty or not.
        RectCase{"OffsetMovesEveryEdge",
                 [](RECT& result) {
                   // Left and right move by -3, to -3 and 7; top and bottom move by 4, to 4 and
                   // 14.
                   result = kSquare;
                   return OffsetRect(&result, -3, 4);
                 },
                 TRUE, {-3, 4, 7, 14}},
        RectCase{"OffsetMovesAnInvertedRectangleAsItIs",
                 [](RECT& result) {
                   // The edges 8 and 2 become 9 and 3: the rectangle is neither put in order nor
                   // set to zeros.
                   result = kInverted;
                   return OffsetRect(&result, 1, 1);
                 },
                 TRUE, {9, 9, 3, 3}},
        // SetRect keeps the edges as given, inverted or not.
        RectCase{"SetKeepsAnInvertedRectangle", [](RECT& result) { return SetRect(&result, 8, 8, 2, 2); }, TRUE,
                 {8, 8, 2, 2}},
        RectCase{"SetEmptyIsZeros", [](RECT& result) { return SetRectEmpty(&result); }, TRUE, {0, 0, 0, 0}},
        // The half-open rule: left and top inside, right and bottom outside.
        RectCase{"PointAtTopLeftIsInside", [](RECT&) { return PtInRect(&kSquare, POINT{0, 0}); }, TRUE, kUntouched},
        RectCase{"PointAtRightEdgeIsOutside", [](RECT&) { return PtInRect(&kSquare, POINT{10, 5}); }, FALSE,
                 kUntouched},
        RectCase{"PointAtBottomEdgeIsOutside", [](RECT&) { return PtInRect(&kSquare, POINT{5, 10}); }, FALSE,
                 kUntouched},
        RectCase{"PointJustInsideBottomRightIsInside", [](RECT&) { return PtInRect(&kSquare, POINT{9, 9}); }, TRUE,
                 kUntouched},
        RectCase{"PointLeftOfTheRectangleIsOutside", [](RECT&) { return PtInRect(&kSquare, POINT{-1, 5}); }, FALSE,
                 kUntouched},
        RectCase{"EmptyRectangleHoldsNoPoint", [](RECT&) { return PtInRect(&kZeroWidth, POINT{5, 6}); }, FALSE,
                 kUntouched},
        RectCase{"InvertedRectangleHoldsNoPoint", [](RECT&) { return PtInRect(&kInverted, POINT{5, 5}); }, FALSE,
                 kUntouched},
        RectCase{"ZeroWidthIsEmpty", [](RECT&) { return IsRectEmpty(&kZeroWidth); }, TRUE, kUntouched},
        RectCase{"ZeroHeightIsEmpty",
                 [](RECT&) {
                   // Top and bottom are both 3, so the width of 10 does not save it from being
                   // empty.
                   RECT flat{0, 3, 10, 3};
                   return IsRectEmpty(&flat);
                 },
                 TRUE, kUntouched},
        RectCase{"InvertedIsEmpty", [](RECT&) { return IsRectEmpty(&kInverted); }, TRUE, kUntouched},
        RectCase{"OnePixelIsNotEmpty",
                 [](RECT&) {
                   // Right and bottom are outside, so these edges hold the single pixel at 4, 4.
                   RECT pixel{4, 4, 5, 5};
                   return IsRectEmpty(&pixel);
                 },
                 FALSE, kUntouched},
        // EqualRect compares the four edges, even of empty rectangles.
        RectCase{"SameEdgesAreEqual",
                 [](RECT&) {
                   // A copy at another address, so equality has to come from the edges and not
                   // from the pointers.
                   RECT copy = kSquare;
                   return EqualRect(&copy, &kSquare);
                 },
                 TRUE, kUntouched},
        RectCase{"OneEdgeApartIsNotEqual",
                 [](RECT&) {
                   // Only the right edge differs, 11 against 10.
                   RECT wider{0, 0, 11, 10};
                   return EqualRect(&wider, &kSquare);
                 },
                 FALSE, kUntouched},
        RectCase{"DifferentEmptyRectanglesAreNotEqual",
                 [](RECT&) {
                   // Both rectangles are empty, yet {0, 0, 0, 0} and {5, 5, 5, 9} differ in their
                   // edges, and that decides it.
                   RECT zeros{0, 0, 0, 0};
                   return EqualRect(&zeros, &kZeroWidth);
                 },
                 FALSE, kUntouched}),
    [](const testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

}  // namespace
