// The game skin atlas: its size, an opaque background free of the key colour, and marks and
// buttons whose see-through parts use the key colour without a pink fringe around them.
#include "game_skin_checks.h"

#include "atlas_regions.h"
#include "region.h"

namespace skincheck {
namespace {

// Tests one decoded game skin in stages and returns what it found as a list of findings. A wrong
// size ends the run at once; otherwise the background is scanned for key pixels, which are errors
// there, and each sprite goes through CheckSprite, which adds only warnings. Key and NotKey select
// pixels by exact match, while NearKey measures how far a colour is from the key.
constexpr int kLeastWidth = art::kGameBackground.x + art::kGameBackground.width;  // the background's right end
constexpr int kLeastHeight = art::kGamePlayerOnePreview.y + art::kGamePlayerOnePreview.height;  // the previews' bottom

// Edge pixels this close to the key colour (as a distance in RGB) read as a pink fringe.
constexpr int kFringeDistance = 100;

bool Key(int, int, std::uint32_t pixel) { return pixel == art::kGameKey; }
bool NotKey(int, int, std::uint32_t pixel) { return pixel != art::kGameKey; }

// The cast to int comes after the mask, so that the differences in NearKey can be negative.
int Channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// Compares squares and so needs no root. Differences of 60, 60 and 50 give 9700, below 10000, and
// count as near; 60, 60 and 60 give 10800 and do not. The key itself is at distance 0 and also
// passes, so callers must exclude it.
bool NearKey(std::uint32_t pixel) {
  const int red = Channel(pixel, 16) - Channel(art::kGameKey, 16);
  const int green = Channel(pixel, 8) - Channel(art::kGameKey, 8);
  const int blue = Channel(pixel, 0) - Channel(art::kGameKey, 0);
  return red * red + green * green + blue * blue < kFringeDistance * kFringeDistance;
}

// Adds at most one warning per sprite: an all-key region returns early, and one without key pixels
// cannot have a fringe, because besideKey then finds nothing.
void CheckSprite(const platform::gdi::PixelBuffer& pixels, const Region& region, Findings& findings) {
  const std::string where = region.name + " (" + Describe(region) + ")";
  const art::AtlasRegion& area = region.area;
  if (ScanRegion(pixels, region, NotKey).count == 0) {
    findings.push_back({Severity::Warning, where + " is all key colour: nothing is drawn for it"});
    return;
  }
  if (ScanRegion(pixels, region, Key).count == 0)
    findings.push_back({Severity::Warning, where + " has no key colour, so it is drawn as a solid rectangle"});

  const int right = area.x + area.width, bottom = area.y + area.height;
  // Looks at the four direct neighbours, not the diagonals. They must lie inside the region, so
  // key pixels of an adjoining sprite don't count. No test against the image size guards at(), so
  // sprites must stay within kLeastWidth and kLeastHeight.
  auto besideKey = [&](int x, int y) {
    const int offsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& offset : offsets) {
      const int nx = x + offset[0], ny = y + offset[1];
      if (nx >= area.x && nx < right && ny >= area.y && ny < bottom && pixels.at(nx, ny) == art::kGameKey)
        return true;
    }
    return false;
  };
  // The neighbour lookup comes last, so it runs only for pixels already known to be near the key.
  const Scan fringe = ScanRegion(pixels, region, [&](int x, int y, std::uint32_t pixel) {
    return pixel != art::kGameKey && NearKey(pixel) && besideKey(x, y);
  });
  if (fringe.count != 0)
    findings.push_back({Severity::Warning,
                        where + " has " + Pixels(fringe.count, "near-key") +
                            " beside its see-through part (close to the key colour without being it), the "
                            "first at " + Where(fringe) +
                            " with colour " + ColorText(fringe.firstPixel) +
                            ": they show as a pink fringe; blend the edges against the board instead"});
}

}  // namespace

Findings CheckGameSkin(const platform::shell::DecodedImage& image) {
  const platform::gdi::PixelBuffer& pixels = image.pixels;
  Findings findings;
  if (pixels.width < kLeastWidth || pixels.height < kLeastHeight) {
    findings.push_back({Severity::Error, "the image is " + std::to_string(pixels.width) + " x " +
                                             std::to_string(pixels.height) +
                                             " pixels; a game skin must be at least " + std::to_string(kLeastWidth) +
                                             " x " + std::to_string(kLeastHeight) +
                                             ", as its background is " + std::to_string(kLeastWidth) +
                                             " wide and the previews end at y " + std::to_string(kLeastHeight - 1)});
    // Stops here because clipped scans of a short image could pass a background that is partly
    // missing.
    return findings;
  }

  const Region background{"the background", art::kGameBackground};
  if (Scan scan = ScanRegion(pixels, background, Key); scan.count != 0)
    findings.push_back({Severity::Error,
                        background.name + " (" + Describe(background) + ") has " + Pixels(scan.count, "key-coloured") +
                            " " + ColorText(art::kGameKey) + ", the first at " + Where(scan) +
                            ": the background is drawn opaque, so they would show as magenta, not see-through"});

  // Warnings appear in the order of this table, and its names go into their text.
  const Region sprites[] = {
      {"player one's mark (O)", art::kGamePlayerOneMark},
      {"player two's mark (X)", art::kGamePlayerTwoMark},
      {"the button", art::kGameButton},
      {"the pressed button", art::kGamePressedButton},
      {"the preview of player one's mark", art::kGamePlayerOnePreview},
      {"the preview of player two's mark", art::kGamePlayerTwoPreview},
  };
  for (const Region& sprite : sprites) CheckSprite(pixels, sprite, findings);

  // Fully transparent pixels count too, unlike in the tab bar check: blended over black they
  // become black, which is see-through there but an ordinary solid colour here.
  const std::uint64_t withAlpha = image.transparentPixels + image.partlyTransparentPixels;
  if (withAlpha != 0)
    findings.push_back({Severity::Warning,
                        "the file has " + Pixels(withAlpha, "transparent or partly transparent") +
                            ", but the game does not "
                            "use a file's alpha: they load blended over black; paint the key colour " +
                            ColorText(art::kGameKey) + " where marks and buttons should let the board show through"});
  return findings;
}

}  // namespace skincheck
