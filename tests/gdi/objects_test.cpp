// Device contexts and objects: what a new context holds, SelectObject round trips, deletion.
#include <gtest/gtest.h>

#include "gdi/pixel_buffer.h"
#include "image_context.h"
#include "device/provision.h"
#include "platform.h"
#include "temporary_device.h"

namespace {

using gdi_testing::ImageContext;
using platform::gdi::PixelBuffer;

BITMAP Describe(HGDIOBJ bitmap) {
  BITMAP description{};
  EXPECT_EQ(GetObjectW(bitmap, sizeof description, &description), static_cast<int>(sizeof description));
  return description;
}

TEST(DeviceContext, NewContextHoldsOneBlackPixelBlackPenAndWhiteBrush) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  BITMAP bitmap = Describe(GetCurrentObject(dc, OBJ_BITMAP));
  EXPECT_EQ(bitmap.bmWidth, 1);
  EXPECT_EQ(bitmap.bmHeight, 1);
  EXPECT_EQ(bitmap.bmBitsPixel, 32);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));

  PixelBuffer target(2, 1, 0x123456);
  HDC targetDc = platform::gdi::CreateBufferDC(&target);
  ASSERT_TRUE(BitBlt(targetDc, 0, 0, 2, 1, dc, 0, 0, SRCCOPY));
  EXPECT_EQ(target.at(0, 0), 0x000000u) << "the stock pixel is black";
  EXPECT_EQ(target.at(1, 0), 0x123456u) << "nothing is read beside the one pixel";
  DeleteDC(targetDc);
  DeleteDC(dc);
}

TEST(DeviceContext, ReferenceMustBeALiveContext) {
  HDC dc = CreateCompatibleDC(nullptr);
  HDC compatible = CreateCompatibleDC(dc);
  EXPECT_NE(compatible, nullptr);
  DeleteDC(compatible);
  DeleteDC(dc);
  EXPECT_EQ(CreateCompatibleDC(dc), nullptr) << "a deleted context is no reference";
  EXPECT_FALSE(DeleteDC(dc)) << "a context is deleted once";
}

struct SelectionCase {
  const char* name;
  UINT type;
  HGDIOBJ (*make)();
};

void PrintTo(const SelectionCase& test, std::ostream* out) { *out << test.name; }

HGDIOBJ MakeBitmap() { return CreateCompatibleBitmap(nullptr, 4, 3); }
HGDIOBJ MakeBrush() { return CreateSolidBrush(RGB(1, 2, 3)); }
HGDIOBJ MakePen() { return CreatePen(PS_SOLID, 1, RGB(4, 5, 6)); }
HGDIOBJ MakeFont() {
  LOGFONTW description{};
  description.lfHeight = 20;
  return CreateFontIndirectW(&description);
}

class SelectObjectRoundTrip : public ::testing::TestWithParam<SelectionCase> {
 protected:
  testing_support::TemporaryDevice device;
};

TEST_P(SelectObjectRoundTrip, ReturnsWhatItReplacedAndPutsTheOriginalBack) {
  platform::device::ProvisionDevice();
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ original = GetCurrentObject(dc, GetParam().type);
  HGDIOBJ first = GetParam().make();
  HGDIOBJ second = GetParam().make();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);

  EXPECT_EQ(SelectObject(dc, first), original);
  EXPECT_EQ(GetCurrentObject(dc, GetParam().type), first);
  EXPECT_EQ(SelectObject(dc, first), first) << "selecting the held object again changes nothing";
  EXPECT_EQ(SelectObject(dc, second), first);
  EXPECT_EQ(SelectObject(dc, original), second);
  EXPECT_EQ(GetCurrentObject(dc, GetParam().type), original);

  EXPECT_TRUE(DeleteObject(first));
  EXPECT_TRUE(DeleteObject(second));
  EXPECT_EQ(SelectObject(dc, first), nullptr) << "a deleted object cannot be selected";
  EXPECT_EQ(GetCurrentObject(dc, GetParam().type), original);
  DeleteDC(dc);
}

INSTANTIATE_TEST_SUITE_P(EachKind, SelectObjectRoundTrip,
                         ::testing::Values(SelectionCase{"Bitmap", OBJ_BITMAP, MakeBitmap},
                                           SelectionCase{"Brush", OBJ_BRUSH, MakeBrush},
                                           SelectionCase{"Pen", OBJ_PEN, MakePen},
                                           SelectionCase{"Font", OBJ_FONT, MakeFont}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SelectObject, ABitmapLivesInOneContextAtATime) {
  HDC first = CreateCompatibleDC(nullptr);
  HDC second = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 2, 2);
  HGDIOBJ original = SelectObject(first, bitmap);
  EXPECT_NE(original, nullptr);
  EXPECT_EQ(SelectObject(second, bitmap), nullptr);
  SelectObject(first, original);
  EXPECT_NE(SelectObject(second, bitmap), nullptr) << "once released it may move";
  DeleteDC(second);
  DeleteDC(first);
  DeleteObject(bitmap);
}

TEST(SelectObject, RefusesNullStaleAndForeignHandles) {
  HDC dc = CreateCompatibleDC(nullptr);
  int notAnObject = 0;
  EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
  EXPECT_EQ(SelectObject(dc, &notAnObject), nullptr);
  EXPECT_EQ(SelectObject(nullptr, GetStockObject(BLACK_BRUSH)), nullptr);
  EXPECT_EQ(GetObjectW(&notAnObject, 0, nullptr), 0);
  EXPECT_FALSE(DeleteObject(&notAnObject));
  DeleteDC(dc);
}

TEST(SelectObject, ABufferContextKeepsDrawingIntoItsBuffer) {
  PixelBuffer buffer(3, 3);
  HDC dc = platform::gdi::CreateBufferDC(&buffer);
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 3, 3);
  EXPECT_EQ(SelectObject(dc, bitmap), nullptr);
  EXPECT_NE(SelectObject(dc, GetStockObject(BLACK_BRUSH)), nullptr) << "other objects select as usual";
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST(DeleteObject, AnObjectDeletedWhileSelectedStaysUsableUntilReleased) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = platform::gdi::CreateBitmapFromBuffer(gdi_testing::Pattern(4, 4, 2));
  HGDIOBJ original = SelectObject(dc, bitmap);
  const PixelBuffer expected = *platform::gdi::FindBitmapPixels(bitmap);

  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_EQ(GetObjectW(bitmap, 0, nullptr), 0) << "the handle is gone at once";
  PixelBuffer copy(4, 4);
  HDC copyDc = platform::gdi::CreateBufferDC(&copy);
  ASSERT_TRUE(BitBlt(copyDc, 0, 0, 4, 4, dc, 0, 0, SRCCOPY));
  EXPECT_EQ(copy.pixels, expected.pixels) << "the context still draws from the pixels it holds";
  EXPECT_EQ(SelectObject(dc, original), static_cast<HGDIOBJ>(bitmap));
  DeleteDC(copyDc);
  DeleteDC(dc);
}

TEST(DeleteObject, StockObjectsSurviveDeletion) {
  for (int stock : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, BLACK_PEN, WHITE_PEN, NULL_PEN}) {
    HGDIOBJ object = GetStockObject(stock);
    ASSERT_NE(object, nullptr) << stock;
    EXPECT_TRUE(DeleteObject(object));
    EXPECT_NE(GetObjectW(object, 0, nullptr), 0) << stock;
  }
  EXPECT_EQ(GetStockObject(-1), nullptr);
}

TEST(GetObjectW, DescribesBitmapsBrushesAndPens) {
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 480, 92);
  BITMAP description = Describe(bitmap);
  EXPECT_EQ(description.bmWidth, 480);
  EXPECT_EQ(description.bmHeight, 92);
  EXPECT_EQ(description.bmWidthBytes, 480 * 4);
  EXPECT_EQ(description.bmPlanes, 1);
  EXPECT_EQ(description.bmBitsPixel, 32);
  BITMAP tooSmall{};
  EXPECT_EQ(GetObjectW(bitmap, sizeof tooSmall - 1, &tooSmall), 0);
  EXPECT_EQ(GetObjectW(bitmap, 0, nullptr), static_cast<int>(sizeof(BITMAP))) << "a null buffer asks the size";
  DeleteObject(bitmap);

  HBRUSH brush = CreateSolidBrush(RGB(208, 22, 17));
  LOGBRUSH brushDescription{};
  ASSERT_EQ(GetObjectW(brush, sizeof brushDescription, &brushDescription), static_cast<int>(sizeof brushDescription));
  EXPECT_EQ(brushDescription.lbColor, 0x001116D0u);
  DeleteObject(brush);
}

struct BadBitmap {
  const char* name;
  int width;
  int height;
};

void PrintTo(const BadBitmap& test, std::ostream* out) { *out << test.name; }

class CreateCompatibleBitmapRefuses : public ::testing::TestWithParam<BadBitmap> {};

TEST_P(CreateCompatibleBitmapRefuses, Size) {
  EXPECT_EQ(CreateCompatibleBitmap(nullptr, GetParam().width, GetParam().height), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CreateCompatibleBitmapRefuses,
                         ::testing::Values(BadBitmap{"ZeroWidth", 0, 5}, BadBitmap{"ZeroHeight", 5, 0},
                                           BadBitmap{"Negative", -3, 5}, BadBitmap{"Huge", 1 << 20, 1 << 20}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CreateBitmapFromBuffer, RefusesPixelsThatDoNotMatchTheSize) {
  PixelBuffer wrong(3, 3);
  wrong.pixels.pop_back();
  EXPECT_EQ(platform::gdi::CreateBitmapFromBuffer(std::move(wrong)), nullptr);
  EXPECT_EQ(platform::gdi::CreateBitmapFromBuffer(PixelBuffer()), nullptr);
}

TEST(CreateBitmapFromBuffer, KeepsTheColoursAndDropsTheUnusedTopByte) {
  PixelBuffer pixels(2, 1);
  pixels.at(0, 0) = 0xFF112233;
  pixels.at(1, 0) = 0x00445566;
  HBITMAP bitmap = platform::gdi::CreateBitmapFromBuffer(std::move(pixels));
  const PixelBuffer* kept = platform::gdi::FindBitmapPixels(bitmap);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->at(0, 0), 0x112233u);
  EXPECT_EQ(kept->at(1, 0), 0x445566u);
  DeleteObject(bitmap);
  EXPECT_EQ(platform::gdi::FindBitmapPixels(bitmap), nullptr);
}

}  // namespace
