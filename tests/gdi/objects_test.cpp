// Device contexts and objects: what a new context holds, SelectObject round trips, deletion.
#include <gtest/gtest.h>

#include "device/provision.h"
#include "gdi/pixels/pixel_buffer.h"
#include "image_context.h"
#include "platform.h"
#include "temporary_device.h"

namespace {

using gdi_testing::ImageContext;
using platform::gdi::PixelBuffer;

// The size check is an EXPECT because gtest's ASSERT macros return void and cannot be used in a
// function that returns a value. After a failed read the caller therefore still goes on to its own
// comparisons, on a struct that started out zeroed.
BITMAP Describe(HGDIOBJ bitmap) {
  BITMAP description{};
  EXPECT_EQ(GetObjectW(bitmap, sizeof description, &description), static_cast<int>(sizeof description));
  return description;
}

// State is read first, through GetCurrentObject and the getters, before anything is selected or
// set. The blit then shows what the one pixel holds, which the BITMAP description cannot tell.
TEST(DeviceContext, NewContextHoldsOneBlackPixelBlackPenAndWhiteBrush) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  BITMAP bitmap = Describe(GetCurrentObject(dc, OBJ_BITMAP));
  EXPECT_EQ(bitmap.bmWidth, 1);
  EXPECT_EQ(bitmap.bmHeight, 1);
  EXPECT_EQ(bitmap.bmBitsPixel, 1) << "it is monochrome";
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));

  // The target is two pixels wide against a source of one, so a single blit tests both the copy
  // and the clipping: pixel 0 turns black, and pixel 1 must keep its 0x123456 fill.
  PixelBuffer target(2, 1, 0x123456);
  HDC targetDc = platform::gdi::CreateBufferDC(&target);
  ASSERT_TRUE(BitBlt(targetDc, 0, 0, 2, 1, dc, 0, 0, SRCCOPY));
  EXPECT_EQ(target.at(0, 0), 0x000000u) << "the stock pixel is black";
  EXPECT_EQ(target.at(1, 0), 0x123456u) << "nothing is read beside the one pixel";
  DeleteDC(targetDc);
  DeleteDC(dc);
}

// After DeleteDC the variable dc is only a stale handle value, used to show that both creation and
// deletion look the handle up instead of trusting it.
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
  // The OBJ_ constant passed to GetCurrentObject. It must name the kind that make returns, or the
  // test would watch a slot that SelectObject does not change.
  UINT type;
  // Called twice in each test, and must give a new object each time, which the test then deletes.
  // A stock object would not do: it survives DeleteObject, so the check that a deleted object
  // cannot be selected would fail.
  HGDIOBJ (*make)();
};

void PrintTo(const SelectionCase& test, std::ostream* out) { *out << test.name; }

HGDIOBJ MakeBitmap() { return CreateCompatibleBitmap(nullptr, 4, 3); }
HGDIOBJ MakeBrush() { return CreateSolidBrush(RGB(1, 2, 3)); }
HGDIOBJ MakePen() { return CreatePen(PS_SOLID, 1, RGB(4, 5, 6)); }
// Only the height is chosen, and the other fields stay zero. By the Win32 convention a positive
// lfHeight is a cell height, a negative one a character height.
HGDIOBJ MakeFont() {
  LOGFONTW description{};
  description.lfHeight = 20;
  return CreateFontIndirectW(&description);
}

class SelectObjectRoundTrip : public ::testing::TestWithParam<SelectionCase> {
 protected:
  // gtest builds a new fixture for each parameter, so this member exists before the test body
  // calls ProvisionDevice and is destroyed after the body ends.
  testing_support::TemporaryDevice device;
};

// The context passes through original, first, first again, second and original. Each SelectObject
// must return the object held just before it, so one wrong return value shows which step broke.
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

  // Both objects are deleted only after the original is back in the context, so neither is still
  // held. Deletion while selected follows other rules, tested on a bitmap further down.
  EXPECT_TRUE(DeleteObject(first));
  EXPECT_TRUE(DeleteObject(second));
  // A refused selection must also leave the context as it was, which is why the held object is
  // read once more after this call.
  EXPECT_EQ(SelectObject(dc, first), nullptr) << "a deleted object cannot be selected";
  EXPECT_EQ(GetCurrentObject(dc, GetParam().type), original);
  DeleteDC(dc);
}

// The last argument turns each name into the suffix of the test's name, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EachKind, SelectObjectRoundTrip,
                         ::testing::Values(SelectionCase{"Bitmap", OBJ_BITMAP, MakeBitmap},
                                           SelectionCase{"Brush", OBJ_BRUSH, MakeBrush},
                                           SelectionCase{"Pen", OBJ_PEN, MakePen},
                                           SelectionCase{"Font", OBJ_FONT, MakeFont}),
                         [](const auto& info) { return std::string(info.param.name); });

// The refusal by the second context has to come from the first one's hold alone: the same call
// succeeds as soon as the first context has its original bitmap back.
TEST(SelectObject, ABitmapLivesInOneContextAtATime) {
  HDC first = CreateCompatibleDC(nullptr);
  HDC second = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 2, 2);
  HGDIOBJ original = SelectObject(first, bitmap);
  EXPECT_NE(original, nullptr);
  EXPECT_EQ(SelectObject(second, bitmap), nullptr);
  SelectObject(first, original);
  EXPECT_NE(SelectObject(second, bitmap), nullptr) << "once released it may move";
  // The second context still holds the bitmap here, so it is deleted before the bitmap is.
  DeleteDC(second);
  DeleteDC(first);
  DeleteObject(bitmap);
}

// The address of a local int is a non-null value that was never handed out as a handle. It has to
// be refused by lookup, since reading an object through it would run past the four or so bytes
// that are there.
TEST(SelectObject, RefusesNullStaleAndForeignHandles) {
  HDC dc = CreateCompatibleDC(nullptr);
  int notAnObject = 0;
  EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
  EXPECT_EQ(SelectObject(dc, &notAnObject), nullptr);
  EXPECT_EQ(SelectObject(nullptr, GetStockObject(BLACK_BRUSH)), nullptr);
  // With size 0 and a null buffer, a live object answers with the size of its description, so 0
  // here means the handle is unknown. Later tests use the same call to ask whether a handle is
  // still alive.
  EXPECT_EQ(GetObjectW(&notAnObject, 0, nullptr), 0);
  EXPECT_FALSE(DeleteObject(&notAnObject));
  DeleteDC(dc);
}

// The context draws into the caller's buffer, so accepting a bitmap would send later drawing
// elsewhere. The refusal concerns bitmaps only, as the brush selection shows.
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
  // The pixels are copied by value before the deletion, because FindBitmapPixels finds nothing for
  // a deleted handle.
  const PixelBuffer expected = *platform::gdi::FindBitmapPixels(bitmap);

  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_EQ(GetObjectW(bitmap, 0, nullptr), 0) << "the handle is gone at once";
  PixelBuffer copy(4, 4);
  HDC copyDc = platform::gdi::CreateBufferDC(&copy);
  ASSERT_TRUE(BitBlt(copyDc, 0, 0, 4, 4, dc, 0, 0, SRCCOPY));
  EXPECT_EQ(copy.pixels, expected.pixels) << "the context still draws from the pixels it holds";
  // The old handle value is still returned, although GetObjectW no longer knows it, so code that
  // saves and compares the previous object keeps working.
  EXPECT_EQ(SelectObject(dc, original), static_cast<HGDIOBJ>(bitmap));
  DeleteDC(copyDc);
  DeleteDC(dc);
}

// Deletion reports success yet does nothing, so cleanup code need not know whether its object is a
// stock one. The pen tests below rely on this when they delete every pen they are given.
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
  // A pixel of 32 bits takes 4 bytes, so a row of 480 takes 1920.
  EXPECT_EQ(description.bmWidthBytes, 480 * 4);
  EXPECT_EQ(description.bmPlanes, 1);
  EXPECT_EQ(description.bmBitsPixel, 32);
  BITMAP tooSmall{};
  // A buffer even one byte too small makes the call fail with 0, unlike the null buffer in the
  // next check.
  EXPECT_EQ(GetObjectW(bitmap, sizeof tooSmall - 1, &tooSmall), 0);
  EXPECT_EQ(GetObjectW(bitmap, 0, nullptr), static_cast<int>(sizeof(BITMAP))) << "a null buffer asks the size";
  DeleteObject(bitmap);

  HBRUSH brush = CreateSolidBrush(RGB(208, 22, 17));
  LOGBRUSH brushDescription{};
  ASSERT_EQ(GetObjectW(brush, sizeof brushDescription, &brushDescription), static_cast<int>(sizeof brushDescription));
  // A COLORREF has red in its lowest byte: 208, 22 and 17 are 0xD0, 0x16 and 0x11, which reads
  // 0x001116D0. A pixel of the same colour is 0xD01611.
  EXPECT_EQ(brushDescription.lbColor, 0x001116D0u);
  DeleteObject(brush);
}

// A pen says the width it was made with: the stock pens and a solid pen asked for as 0 wide say
// 0 (and draw one pixel wide); a null pen is the stock one, whatever its width.
struct PenCase {
  const char* name;
  // A plain function pointer, so the lambdas given for it may capture nothing and must return
  // exactly HGDIOBJ. That is why the CreatePen results are cast.
  HGDIOBJ (*make)();
  UINT style;
  // The width the pen must report, which for a pen of 0 is not the width it draws.
  int width;
};

void PrintTo(const PenCase& test, std::ostream* out) { *out << test.name; }

class PenDescription : public ::testing::TestWithParam<PenCase> {};

// LOGPEN keeps the width in the x of a POINT, so only x is compared. The final DeleteObject also
// runs on the stock pens, which survive it.
TEST_P(PenDescription, SaysItsStyleAndWidth) {
  HGDIOBJ pen = GetParam().make();
  ASSERT_NE(pen, nullptr);
  LOGPEN description{};
  ASSERT_EQ(GetObjectW(pen, sizeof description, &description), static_cast<int>(sizeof description));
  EXPECT_EQ(description.lopnStyle, GetParam().style);
  EXPECT_EQ(description.lopnWidth.x, GetParam().width);
  DeleteObject(pen);
}

INSTANTIATE_TEST_SUITE_P(
    Pens, PenDescription,
    ::testing::Values(PenCase{"StockBlack", [] { return GetStockObject(BLACK_PEN); }, PS_SOLID, 0},
                      PenCase{"StockWhite", [] { return GetStockObject(WHITE_PEN); }, PS_SOLID, 0},
                      PenCase{"StockNull", [] { return GetStockObject(NULL_PEN); }, PS_NULL, 0},
                      PenCase{"SolidZeroWide", [] { return HGDIOBJ(CreatePen(PS_SOLID, 0, RGB(1, 2, 3))); }, PS_SOLID, 0},
                      PenCase{"SolidThreeWide", [] { return HGDIOBJ(CreatePen(PS_SOLID, 3, RGB(1, 2, 3))); }, PS_SOLID, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The handles themselves are compared, so the width of 5 and the colour in the second call must be
// dropped rather than kept in a new pen.
TEST(CreatePen, ANullPenIsTheStockOne) {
  EXPECT_EQ(HGDIOBJ(CreatePen(PS_NULL, 0, RGB(0, 0, 0))), GetStockObject(NULL_PEN));
  EXPECT_EQ(HGDIOBJ(CreatePen(PS_NULL, 5, RGB(9, 9, 9))), GetStockObject(NULL_PEN));
}

// The top byte of a COLORREF is kept as given, and leaves the pixels drawn alone.
TEST(ColourReferences, KeepTheirTopByteAsGiven) {
  // The top byte is 0x02, followed by blue 0x11, green 0x16 and red 0xD0. The brush and the text
  // colour must give back all four bytes, while the filled pixel must be 0xD01611, with red and
  // blue swapped round and no trace of the 0x02.
  constexpr COLORREF flagged = 0x021116D0;
  HBRUSH brush = CreateSolidBrush(flagged);
  LOGBRUSH brushDescription{};
  ASSERT_EQ(GetObjectW(brush, sizeof brushDescription, &brushDescription), static_cast<int>(sizeof brushDescription));
  EXPECT_EQ(brushDescription.lbColor, flagged);
  ImageContext image(PixelBuffer(2, 1, 0x000000));
  const RECT all{0, 0, 2, 1};
  FillRect(image.dc(), &all, brush);
  EXPECT_EQ(image.pixels().at(1, 0), 0xD01611u);
  SetTextColor(image.dc(), flagged);
  EXPECT_EQ(GetTextColor(image.dc()), flagged);
  // SetTextColor returns the colour it replaces, so this checks that the top byte survives that
  // way out too.
  EXPECT_EQ(SetTextColor(image.dc(), RGB(0, 0, 0)), flagged);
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

// A side of zero normally gives a 1 x 1 bitmap, so -3 by 0 shows that the negative side is what
// decides. In the huge case each side fits an int, but the product is 2 to the power 40 pixels,
// which overflows 32-bit arithmetic.
INSTANTIATE_TEST_SUITE_P(Sizes, CreateCompatibleBitmapRefuses,
                         ::testing::Values(BadBitmap{"Negative", -3, 5}, BadBitmap{"NegativeBesideZero", -3, 0},
                                           BadBitmap{"Huge", 1 << 20, 1 << 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// The format of a compatible bitmap: the reference's, a memory context's being that of the
// bitmap it holds; a zero side gives a 1 x 1 monochrome bitmap whatever the reference.
enum class Reference { Screen, FreshMemoryContext, ContextHoldingColour, ContextHoldingMonochrome };

// Width and height are what is asked for, and the expected values are what GetObjectW must report.
// They differ only where a side is zero.
struct FormatCase {
  const char* name;
  Reference reference;
  int width, height;
  int expectedWidth, expectedHeight, expectedBits;
};

void PrintTo(const FormatCase& test, std::ostream* out) { *out << test.name; }

class CompatibleBitmapFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CompatibleBitmapFormat, FollowsTheReference) {
  const FormatCase& test = GetParam();
  // A null context stands for the screen, so the clean-up at the end has to skip DeleteDC in that
  // case.
  HDC dc = test.reference == Reference::Screen ? nullptr : CreateCompatibleDC(nullptr);
  HBITMAP held = nullptr;
  HGDIOBJ original = nullptr;
  // The two held bitmaps differ only by their reference: null gives the screen's 32 bits, while dc
  // still holds its own monochrome pixel and so gives 1 bit.
  if (test.reference == Reference::ContextHoldingColour) held = CreateCompatibleBitmap(nullptr, 3, 3);
  if (test.reference == Reference::ContextHoldingMonochrome) held = CreateCompatibleBitmap(dc, 3, 3);
  // This must come before the bitmap under test is made. Without it dc would still hold its first
  // monochrome pixel, and the colour case would get 1 bit.
  if (held != nullptr) original = SelectObject(dc, held);
  HBITMAP made = CreateCompatibleBitmap(dc, test.width, test.height);
  ASSERT_NE(made, nullptr);
  const BITMAP description = Describe(made);
  EXPECT_EQ(description.bmWidth, test.expectedWidth);
  EXPECT_EQ(description.bmHeight, test.expectedHeight);
  EXPECT_EQ(description.bmBitsPixel, test.expectedBits);
  EXPECT_EQ(description.bmPlanes, 1);
  // Rows are whole 16-bit words of bits.
  EXPECT_EQ(description.bmWidthBytes, (test.expectedWidth * test.expectedBits + 15) / 16 * 2);
  DeleteObject(made);
  if (held != nullptr) {
    // The held bitmap is taken out of the context before it is deleted, so that the deletion does
    // not meet a bitmap in use.
    SelectObject(dc, original);
    DeleteObject(held);
  }
  if (dc != nullptr) DeleteDC(dc);
}

// The 33-wide case tests the rounding of rows: (33 * 1 + 15) / 16 * 2 is 6 bytes, since the last
// pixel needs a third 16-bit word. The 20-wide monochrome rows take 4 bytes, and the 1 x 1 bitmaps
// take 2.
INSTANTIATE_TEST_SUITE_P(
    References, CompatibleBitmapFormat,
    ::testing::Values(FormatCase{"TheScreenMakesColour", Reference::Screen, 20, 10, 20, 10, 32},
                      FormatCase{"AFreshMemoryContextMakesMonochrome", Reference::FreshMemoryContext, 20, 10, 20, 10, 1},
                      FormatCase{"AContextHoldingColourMakesColour", Reference::ContextHoldingColour, 20, 10, 20, 10, 32},
                      FormatCase{"AContextHoldingMonochromeMakesMonochrome", Reference::ContextHoldingMonochrome, 33, 2,
                                 33, 2, 1},
                      FormatCase{"ZeroWidthIsOneByOneMonochrome", Reference::Screen, 0, 5, 1, 1, 1},
                      FormatCase{"ZeroHeightIsOneByOneMonochrome", Reference::ContextHoldingColour, 5, 0, 1, 1, 1},
                      FormatCase{"ZeroByZeroIsOneByOneMonochrome", Reference::FreshMemoryContext, 0, 0, 1, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A monochrome bitmap holds black and white only: a pixel set on it takes the nearer of the two.
struct MonochromeInkCase {
  const char* name;
  COLORREF color;
  // The colour the bitmap must really hold, expected both as SetPixel's result and when read back.
  COLORREF held;
};

void PrintTo(const MonochromeInkCase& test, std::ostream* out) { *out << test.name; }

class MonochromeInk : public ::testing::TestWithParam<MonochromeInkCase> {};

// SetPixel reports the colour it stored, not the one asked for. A single pixel is rounded to black
// or white, whereas a solid brush on a monochrome bitmap dithers the same colour into a pattern.
TEST_P(MonochromeInk, IsTheNearerOfBlackAndWhite) {
  HDC dc = CreateCompatibleDC(nullptr);
  // The new context holds a monochrome pixel, so passing dc is what makes this bitmap monochrome.
  // A null reference would make a colour one.
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 2);
  HGDIOBJ original = SelectObject(dc, bitmap);
  EXPECT_EQ(SetPixel(dc, 1, 1, GetParam().color), GetParam().held);
  EXPECT_EQ(GetPixel(dc, 1, 1), GetParam().held);
  SelectObject(dc, original);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// No single channel decides. Red has 208 in one channel but is nearer black, with a squared
// distance of 44037 against 113142 to white; yellow has only 20 in blue but is nearer white, 55475
// against 120500.
INSTANTIATE_TEST_SUITE_P(Colours, MonochromeInk,
                         ::testing::Values(MonochromeInkCase{"White", RGB(255, 255, 255), RGB(255, 255, 255)},
                                           MonochromeInkCase{"Black", RGB(0, 0, 0), RGB(0, 0, 0)},
                                           MonochromeInkCase{"LightGrey", RGB(192, 192, 192), RGB(255, 255, 255)},
                                           MonochromeInkCase{"DarkGrey", RGB(64, 64, 64), RGB(0, 0, 0)},
                                           MonochromeInkCase{"Red", RGB(208, 22, 17), RGB(0, 0, 0)},
                                           MonochromeInkCase{"Yellow", RGB(250, 240, 20), RGB(255, 255, 255)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Blits between formats: colour onto monochrome makes the source's background colour white and
// the rest black; monochrome onto colour makes black the text colour and white the background.
TEST(MonochromeBlit, MapsColoursByTheContextsTextAndBackgroundColours) {
  constexpr COLORREF backgroundColour = RGB(10, 200, 30);
  PixelBuffer colourPixels(3, 1);
  // Pixels and COLORREFs hold red and blue at opposite ends, so the colour is converted before it
  // is stored. White and black read the same either way and are written directly.
  colourPixels.at(0, 0) = platform::gdi::PixelFromColor(backgroundColour);
  colourPixels.at(1, 0) = 0xFFFFFF;
  colourPixels.at(2, 0) = 0x000000;
  ImageContext colour(std::move(colourPixels));
  // On the way to monochrome the colour that turns white is taken from the source context, so it
  // is set here and not on monoDc.
  SetBkColor(colour.dc(), backgroundColour);
  HDC monoDc = CreateCompatibleDC(nullptr);
  HBITMAP mono = CreateCompatibleBitmap(monoDc, 3, 1);
  HGDIOBJ original = SelectObject(monoDc, mono);

  // The match is on the exact colour, not on brightness: the source's white pixel becomes black
  // because it is not the background colour.
  ASSERT_TRUE(BitBlt(monoDc, 0, 0, 3, 1, colour.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(monoDc, 0, 0), RGB(255, 255, 255)) << "the source's background colour";
  EXPECT_EQ(GetPixel(monoDc, 1, 0), RGB(0, 0, 0)) << "white that is not the background colour";
  EXPECT_EQ(GetPixel(monoDc, 2, 0), RGB(0, 0, 0));

  // On the way back the destination's colours count. The mono row is white, black, black, so pixel
  // 0 takes the background, RGB(0, 0, 200) or 0x0000C8, and pixel 1 the text colour, RGB(200, 0,
  // 0) or 0xC80000.
  ImageContext target(PixelBuffer(3, 1, 0x123456));
  SetTextColor(target.dc(), RGB(200, 0, 0));
  SetBkColor(target.dc(), RGB(0, 0, 200));
  ASSERT_TRUE(BitBlt(target.dc(), 0, 0, 3, 1, monoDc, 0, 0, SRCCOPY));
  EXPECT_EQ(target.pixels().at(0, 0), 0x0000C8u) << "white takes the background colour";
  EXPECT_EQ(target.pixels().at(1, 0), 0xC80000u) << "black takes the text colour";
  SelectObject(monoDc, original);
  DeleteObject(mono);
  DeleteDC(monoDc);
}

TEST(CreateBitmapFromBuffer, RefusesPixelsThatDoNotMatchTheSize) {
  PixelBuffer wrong(3, 3);
  // The buffer still says 3 x 3 but now has 8 pixels instead of 9. Accepting it would let later
  // reads of the last pixel run past the end.
  wrong.pixels.pop_back();
  EXPECT_EQ(platform::gdi::CreateBitmapFromBuffer(std::move(wrong)), nullptr);
  EXPECT_EQ(platform::gdi::CreateBitmapFromBuffer(PixelBuffer()), nullptr);
}

// The same top byte that a COLORREF keeps is cleared in a bitmap's pixels: 0xFF112233 is stored as
// 0x112233, so pixels that differ only there compare equal.
TEST(CreateBitmapFromBuffer, KeepsTheColoursAndDropsTheUnusedTopByte) {
  PixelBuffer pixels(2, 1);
  pixels.at(0, 0) = 0xFF112233;
  pixels.at(1, 0) = 0x00445566;
  HBITMAP bitmap = platform::gdi::CreateBitmapFromBuffer(std::move(pixels));
  const PixelBuffer* kept = platform::gdi::FindBitmapPixels(bitmap);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->at(0, 0), 0x112233u);
  EXPECT_EQ(kept->at(1, 0), 0x445566u);
  // The pointer in kept belongs to the bitmap and must not be used after this call. Looking the
  // handle up again gives null.
  DeleteObject(bitmap);
  EXPECT_EQ(platform::gdi::FindBitmapPixels(bitmap), nullptr);
}

}  // namespace
