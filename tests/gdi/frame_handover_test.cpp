// A whole frame copied into a window's buffer is handed over, not copied: each side still shows
// its own pixels whatever is done with either afterwards.
#include <gtest/gtest.h>

#include <functional>

#include "image_comparison.h"
#include "image_context.h"
#include "platform.h"

namespace {

using gdi_testing::ImageContext;
using gdi_testing::Pattern;
using platform::gdi::PixelBuffer;
using testing_support::ImagesMatch;

constexpr int kWidth = 40;
constexpr int kHeight = 30;
constexpr COLORREF kPaint = RGB(0x12, 0x34, 0x56);

void FillWith(HDC dc, COLORREF color, RECT area) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

// A window's buffer with a buffer context on it, and a frame bitmap in a memory context, as a
// program paints: the frame copied whole into the window.
struct Handover {
  PixelBuffer window{kWidth, kHeight, 0x00777777};
  HDC windowDc = platform::gdi::CreateBufferDC(&window);
  ImageContext frame{Pattern(kWidth, kHeight, 7)};
  PixelBuffer framePixels = frame.pixels();

  Handover() { EXPECT_TRUE(BitBlt(windowDc, 0, 0, kWidth, kHeight, frame.dc(), 0, 0, SRCCOPY)); }
  ~Handover() {
    if (windowDc != nullptr) DeleteDC(windowDc);
  }
};

struct AfterwardsCase {
  const char* name;
  // What is done after the copy; it may change the window's buffer and what the frame holds.
  std::function<void(Handover&)> act;
  // The window's buffer and the frame as they must be afterwards.
  std::function<void(Handover&, PixelBuffer& window, PixelBuffer& frame)> expect;
};

void PrintTo(const AfterwardsCase& testCase, std::ostream* out) { *out << testCase.name; }

class FrameHandoverTest : public testing::TestWithParam<AfterwardsCase> {};

TEST_P(FrameHandoverTest, EachSideKeepsItsOwnPixels) {
  Handover handover;
  PixelBuffer window = handover.framePixels;
  PixelBuffer frame = handover.framePixels;
  GetParam().act(handover);
  GetParam().expect(handover, window, frame);
  EXPECT_TRUE(ImagesMatch(handover.window, window, std::string("window_") + GetParam().name));
  EXPECT_TRUE(ImagesMatch(handover.frame.pixels(), frame, std::string("frame_") + GetParam().name));
}

const AfterwardsCase kAfterwards[] = {
    {"nothing", [](Handover&) {}, [](Handover&, PixelBuffer&, PixelBuffer&) {}},
    {"window_drawn_on",
     [](Handover& handover) { FillWith(handover.windowDc, kPaint, {0, 0, kWidth, kHeight}); },
     [](Handover&, PixelBuffer& window, PixelBuffer&) { window = PixelBuffer(kWidth, kHeight, 0x123456); }},
    {"frame_drawn_on",
     [](Handover& handover) { FillWith(handover.frame.dc(), kPaint, {0, 0, 10, 10}); },
     [](Handover&, PixelBuffer&, PixelBuffer& frame) {
       for (int y = 0; y < 10; ++y)
         for (int x = 0; x < 10; ++x) frame.at(x, y) = 0x123456;
     }},
    {"window_context_deleted",
     [](Handover& handover) {
       DeleteDC(handover.windowDc);
       handover.windowDc = nullptr;
       handover.window.pixels.assign(handover.window.pixels.size(), 0);
     },
     [](Handover&, PixelBuffer& window, PixelBuffer&) { window = PixelBuffer(kWidth, kHeight, 0); }},
    {"frame_copied_again_elsewhere",
     [](Handover& handover) {
       ImageContext other(PixelBuffer(kWidth, kHeight, 0));
       BitBlt(other.dc(), 0, 0, kWidth, kHeight, handover.frame.dc(), 0, 0, SRCCOPY);
       EXPECT_TRUE(ImagesMatch(other.pixels(), handover.framePixels, "frame_copied_again_elsewhere_copy"));
     },
     [](Handover&, PixelBuffer&, PixelBuffer&) {}},
    {"second_frame_handed_over",
     [](Handover& handover) {
       ImageContext second(Pattern(kWidth, kHeight, 9));
       BitBlt(handover.windowDc, 0, 0, kWidth, kHeight, second.dc(), 0, 0, SRCCOPY);
     },
     [](Handover&, PixelBuffer& window, PixelBuffer&) { window = Pattern(kWidth, kHeight, 9); }},
};

INSTANTIATE_TEST_SUITE_P(Afterwards, FrameHandoverTest, testing::ValuesIn(kAfterwards),
                         [](const auto& info) { return std::string(info.param.name); });

// Copies that are not of a whole frame onto a whole window of its size are drawn as ever.
TEST(FrameHandover, PartialCopiesLeaveTheFrameAlone) {
  PixelBuffer window(kWidth, kHeight, 0x00777777);
  HDC windowDc = platform::gdi::CreateBufferDC(&window);
  ImageContext frame(Pattern(kWidth, kHeight, 3));
  const PixelBuffer framePixels = frame.pixels();
  ASSERT_TRUE(BitBlt(windowDc, 1, 0, kWidth, kHeight, frame.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(window.at(0, 0), 0x00777777u);
  EXPECT_EQ(window.at(1, 0), framePixels.at(0, 0));
  EXPECT_TRUE(ImagesMatch(frame.pixels(), framePixels, "partial_copy_frame"));
  DeleteDC(windowDc);
}

}  // namespace
