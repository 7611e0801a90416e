// The tab bar atlas: its size, the rows two regions share, the strip that must not let the screen
// through, the icons and the tile. Black (0, 0, 0) is transparent wherever the bar draws from it.
#include "bar_skin_checks.h"

#include "region.h"

namespace skincheck {
namespace {

constexpr int LEAST_WIDTH = 640;   // the strip ends at x 639
constexpr int LEAST_HEIGHT = 319;  // the highlight tile ends at y 318
const char* const TAB_NAMES[4] = {"HOME", "SETTINGS", "SAVE", "SCORES"};

bool Black(int, int, std::uint32_t pixel) { return pixel == 0; }
bool NotBlack(int, int, std::uint32_t pixel) { return pixel != 0; }

void WarnWhenEmpty(const platform::gdi::PixelBuffer& pixels, const Region& region, Findings& findings) {
  if (ScanRegion(pixels, region, NotBlack).count == 0)
    findings.push_back({Severity::Warning, region.name + " (" + Describe(region) +
                                               ") is all black, which is transparent: nothing shows for it"});
}

}  // namespace

Findings CheckBarSkin(const platform::shell::DecodedImage& image) {
  const platform::gdi::PixelBuffer& pixels = image.pixels;
  Findings findings;
  if (pixels.width < LEAST_WIDTH || pixels.height < LEAST_HEIGHT) {
    findings.push_back({Severity::Error, "the image is " + std::to_string(pixels.width) + " x " +
                                             std::to_string(pixels.height) +
                                             " pixels; a tab bar skin must be at least 640 x 319, as its bar "
                                             "strip reaches x 639 and its highlight tile y 318"});
    return findings;
  }

  const Region shared{"the rows shared by the small icons of HOME, SETTINGS and SAVE and the top of the highlight tile",
                      13, 210, 108, 6};
  if (Scan scan = ScanRegion(pixels, shared, NotBlack); scan.count != 0)
    findings.push_back({Severity::Error,
                        shared.name + " (" + Describe(shared) + ") have " + Pixels(scan.count, "non-black") +
                            ", the first at " + Where(scan) + " with colour " +
                            ColorText(scan.firstPixel) +
                            ": they would be drawn both under the icons and on the highlight, so keep them black"});

  const Region strip{"the bar strip", 160, 216, 480, 92};
  if (Scan scan = ScanRegion(pixels, strip, Black); scan.count != 0)
    findings.push_back({Severity::Error,
                        strip.name + " (" + Describe(strip) + ") has " + Pixels(scan.count, "black") +
                            ", the first at " + Where(scan) +
                            ": black is transparent in the tab bar, so the screen would show through the bar "
                            "there; use a near black such as (1, 1, 1) instead"});

  for (int k = 0; k < 4; ++k) {
    WarnWhenEmpty(pixels, {std::string("the large icon of ") + TAB_NAMES[k], 160 * k, 0, 160, 160}, findings);
    WarnWhenEmpty(pixels, {std::string("the small icon of ") + TAB_NAMES[k], 56 * k, 160, 56, 56}, findings);
  }
  WarnWhenEmpty(pixels, {"the highlight tile", 13, 210, 108, 109}, findings);

  if (image.partlyTransparentPixels != 0)
    findings.push_back({Severity::Warning,
                        "the file has " + Pixels(image.partlyTransparentPixels, "partly transparent") +
                            "; the game loads them blended over "
                            "black, which gives soft edges a dark fringe on the red bar: blend them against "
                            "the colour they are drawn over instead"});
  return findings;
}

}  // namespace skincheck
