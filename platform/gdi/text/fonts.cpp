// CreateFontIndirectW, GetTextMetricsW and GetTextExtentPoint32W: fonts made from descriptions.
#include "gdi/text/fonts.h"
#include "gdi/text/text_lines.h"

#include "os/utf.h"
#include "platform/errors.h"

namespace platform::gdi {
namespace {

// The phone maps weights to its two faces: up to medium is regular, from semibold on bold.
constexpr LONG kLightestBold = 550;

// Stops at a zero or at LF_FACESIZE, so a name that fills the array without a terminator is not
// read past its end. The view points into the description and must not outlive it.
std::u16string_view FaceName(const LOGFONTW& description) {
  std::size_t length = 0;
  while (length < LF_FACESIZE && description.lfFaceName[length] != 0) ++length;
  return {description.lfFaceName, length};
}

// A weight of 0 counts as regular, as 400 and 500 do; 600 and 700 ask for bold.
bool WantsBold(const LOGFONTW& description) { return description.lfWeight > kLightestBold; }

// Null means either that no font file was found or that the chosen one could not be opened at this
// height.
std::shared_ptr<FontFace> Realise(const LOGFONTW& description) {
  auto choice = ChooseFace(os::ToUtf8(FaceName(description)), WantsBold(description),
                           description.lfItalic != 0);
  if (!choice) return nullptr;
  return FontFace::Open(*choice, description.lfHeight);
}

}  // namespace

FontFace* FaceOf(Font& font) {
  // A failure is not remembered: the face stays null and the next call searches again. The font
  // keeps ownership of what is returned.
  if (!font.face) font.face = Realise(font.description);
  return font.face.get();
}

int MeasureRun(FontFace& face, const char32_t* characters, std::size_t count) {
  int width = 0;
  // Advances are already whole pixels, so 7, 7 and 3 give 17. A character not met before is
  // rendered here and stays in the face's cache.
  for (std::size_t i = 0; i < count; ++i) width += face.GlyphFor(characters[i]).advance;
  return width;
}

}  // namespace platform::gdi

using namespace platform::gdi;

HFONT CreateFontIndirectW(const LOGFONTW* description) {
  if (description == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto font = std::make_unique<Font>();
  font->description = *description;
  // Opened now rather than on first use, so that a failure reaches the caller here, before the
  // font is registered.
  font->face = Realise(font->description);
  if (!font->face) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  return static_cast<HFONT>(RegisterObject(std::move(font)));
}

BOOL GetTextMetricsW(HDC handle, TEXTMETRICW* metrics) {
  DeviceContext* context = FindDeviceContext(handle);
  if (context == nullptr || metrics == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Font& font = *context->font;
  FontFace* face = FaceOf(font);
  if (face == nullptr) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  const FaceMetrics& measured = face->Metrics();
  *metrics = TEXTMETRICW{};
  metrics->tmHeight = measured.height;
  metrics->tmAscent = measured.ascent;
  metrics->tmDescent = measured.descent;
  metrics->tmInternalLeading = measured.internalLeading;
  metrics->tmAveCharWidth = measured.averageWidth;
  metrics->tmMaxCharWidth = measured.maxWidth;
  // The weight of the face drawn with, not the one asked for: the phone has two.
  metrics->tmWeight = WantsBold(font.description) ? FW_BOLD : FW_NORMAL;
  metrics->tmDigitizedAspectX = 96;
  metrics->tmDigitizedAspectY = 96;
  metrics->tmFirstChar = 0x20;
  metrics->tmLastChar = 0xFFFC;
  metrics->tmDefaultChar = 0xFFFD;
  metrics->tmBreakChar = 0x20;
  metrics->tmItalic = font.description.lfItalic != 0 ? 1 : 0;
  metrics->tmCharSet = font.description.lfCharSet;
  return TRUE;
}

BOOL GetTextExtentPoint32W(HDC handle, LPCWSTR text, int length, SIZE* size) {
  DeviceContext* context = FindDeviceContext(handle);
  // A null text is accepted with length 0. A negative length must be turned away before the cast
  // below, which would make it a huge count.
  if (context == nullptr || size == nullptr || length < 0 || (text == nullptr && length > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  FontFace* face = FaceOf(*context->font);
  if (face == nullptr) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  thread_local std::vector<char32_t> characters;
  DecodeText({text, static_cast<std::size_t>(length)}, characters);
  size->cx = MeasureRun(*face, characters.data(), characters.size());
  // The height is the font's, whatever the text: an empty text measures 0 wide and one cell high.
  size->cy = face->Metrics().height;
  return TRUE;
}
