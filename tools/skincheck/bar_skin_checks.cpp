// The tab bar atlas: its size, the rows two regions share, the strip that must not let the screen
// through, the icons and the tile. Black (0, 0, 0) is transparent wherever the bar draws from it.
#include "bar_skin_checks.h"

#include "atlas_regions.h"
#include "region.h"

namespace skincheck {
namespace {

// Runs one decoded tab bar image through a fixed series of tests and gathers the failures in one
// list. The size test comes first and ends the run when it fails, since the later tests read fixed
// rectangles of the atlas. Those pass Key or NotKey to ScanRegion, whichever picks out the pixels
// in question. Errors enter the list before warnings, and an empty list means that no test
// objected.
constexpr int kLeastWidth = art::kBarStrip.x + art::kBarStrip.width;              // the strip's right end
constexpr int kLeastHeight = art::kBarHighlight.y + art::kBarHighlight.height;  // the highlight tile's bottom
const char* const kTabNames[art::kTabCount] = {"HOME", "SETTINGS", "SAVE", "SCORES"};

// Compares all 32 bits, so the top byte must match the key as well as the three colours.
bool Key(int, int, std::uint32_t pixel) { return pixel == art::kBarKey; }
bool NotKey(int, int, std::uint32_t pixel) { return pixel != art::kBarKey; }

// One non-key pixel anywhere in the region is enough to avoid the warning.
void WarnWhenEmpty(const platform::gdi::PixelBuffer& pixels, const Region& region, Findings& findings) {
  if (ScanRegion(pixels, region, NotKey).count == 0)
    findings.push_back({Severity::Warning, region.name + " (" + Describe(region) +
                                               ") is all black, which is transparent: nothing shows for it"});
}

}  // namespace

Findings CheckBarSkin(const platform::shell::DecodedImage& image) {
  const platform::gdi::PixelBuffer& pixels = image.pixels;
  Findings findings;
  // Both limits are exclusive ends: a region at x 10 that is 20 wide needs a width of 30 and ends
  // in column 29, hence the - 1 in the message.
  if (pixels.width < kLeastWidth || pixels.height < kLeastHeight) {
    findings.push_back({Severity::Error, "the image is " + std::to_string(pixels.width) + " x " +
                                             std::to_string(pixels.height) +
                                             " pixels; a tab bar skin must be at least " + std::to_string(kLeastWidth) +
                                             " x " + std::to_string(kLeastHeight) +
                                             ", as its bar strip reaches x " + std::to_string(kLeastWidth - 1) +
                                             " and its highlight tile y " + std::to_string(kLeastHeight - 1)});
    // ScanRegion clips to the image, so going on would report icons that lie outside it as all
    // black.
    return findings;
  }

  const Region shared{"the rows shared by the small icons of HOME, SETTINGS and SAVE and the top of the highlight tile",
                      art::kBarSharedRows};
  if (Scan scan = ScanRegion(pixels, shared, NotKey); scan.count != 0)
    findings.push_back({Severity::Error,
                        shared.name + " (" + Describe(shared) + ") have " + Pixels(scan.count, "non-black") +
                            ", the first at " + Where(scan) + " with colour " +
                            ColorText(scan.firstPixel) +
                            ": they would be drawn both under the icons and on the highlight, so keep them black"});

  const Region strip{"the bar strip", art::kBarStrip};
  // The reverse of the test above: here the key colour is the fault, and a single such pixel makes
  // an error.
  if (Scan scan = ScanRegion(pixels, strip, Key); scan.count != 0)
    findings.push_back({Severity::Error,
                        strip.name + " (" + Describe(strip) + ") has " + Pixels(scan.count, "black") +
                            ", the first at " + Where(scan) +
                            ": black is transparent in the tab bar, so the screen would show through the bar "
                            "there; use a near black such as (1, 1, 1) instead"});

  // kTabNames and both icon tables share the index k, so their orders must agree or a warning
  // names the wrong tab.
  for (int k = 0; k < art::kTabCount; ++k) {
    WarnWhenEmpty(pixels, {std::string("the large icon of ") + kTabNames[k], art::kBarLargeIcons[k]}, findings);
    WarnWhenEmpty(pixels, {std::string("the small icon of ") + kTabNames[k], art::kBarSmallIcons[k]}, findings);
  }
  WarnWhenEmpty(pixels, {"the highlight tile", art::kBarHighlight}, findings);

  // This count comes with the decoded image, not from a region scan.
  if (image.partlyTransparentPixels != 0)
    findings.push_back({Severity::Warning,
                        "the file has " + Pixels(image.partlyTransparentPixels, "partly transparent") +
                            "; the game loads them blended over "
                            "black, which gives soft edges a dark fringe on the red bar: blend them against "
                            "the colour they are drawn over instead"});
  return findings;
}

}  // namespace skincheck
