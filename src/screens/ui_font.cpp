// The one way the program makes fonts: Tahoma at a given height.
#include "screens/ui_font.h"

#include <cstring>

// Fills a LOGFONTW and has GDI make the font; the caller owns the handle and frees it with
// DeleteObject. A positive height means the cell height, so 30 includes the internal leading,
// while a negative one would mean character height.
HFONT CreateUiFont(LONG height, BOOL semibold, BOOL italic) {
  LOGFONTW font;
  std::memset(&font, 0, sizeof(font));
  font.lfHeight = height;
  font.lfWidth = 0;
  font.lfEscapement = 0;
  font.lfOrientation = 0;
  font.lfWeight = semibold ? FW_SEMIBOLD : FW_MEDIUM;
  font.lfItalic = static_cast<BYTE>(italic);
  font.lfUnderline = 0;
  font.lfStrikeOut = 0;
  font.lfCharSet = EASTEUROPE_CHARSET;
  font.lfOutPrecision = OUT_RASTER_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = CLEARTYPE_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH;
  wcsncpy(font.lfFaceName, u"Tahoma", LF_FACESIZE);
  return CreateFontIndirectW(&font);
}
