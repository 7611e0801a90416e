// The game skin atlas: its size, an opaque background free of the key colour, and marks and
// buttons whose see-through parts use the key colour without a pink fringe around them.
#include "game_skin_checks.h"

#include "region.h"

namespace skincheck {
namespace {

constexpr int LEAST_WIDTH = 480;
constexpr int LEAST_HEIGHT = 880;  // the previews end at y 879

// Edge pixels this close to the key colour (as a distance in RGB) read as a pink fringe.
constexpr int FRINGE_DISTANCE = 100;

bool Key(int, int, std::uint32_t pixel) { return pixel == GAME_SKIN_KEY_PIXEL; }
bool NotKey(int, int, std::uint32_t pixel) { return pixel != GAME_SKIN_KEY_PIXEL; }

bool NearKey(std::uint32_t pixel) {
  const int red = static_cast<int>((pixel >> 16) & 0xFF) - 255;
  const int green = static_cast<int>((pixel >> 8) & 0xFF);
  const int blue = static_cast<int>(pixel & 0xFF) - 192;
  return red * red + green * green + blue * blue < FRINGE_DISTANCE * FRINGE_DISTANCE;
}

void CheckSprite(const platform::gdi::PixelBuffer& pixels, const Region& region, Findings& findings) {
  const std::string where = region.name + " (" + Describe(region) + ")";
  if (ScanRegion(pixels, region, NotKey).count == 0) {
    findings.push_back({Severity::Warning, where + " is all key colour: nothing is drawn for it"});
    return;
  }
  if (ScanRegion(pixels, region, Key).count == 0)
    findings.push_back({Severity::Warning, where + " has no key colour, so it is drawn as a solid rectangle"});

  const int right = region.x + region.width, bottom = region.y + region.height;
  auto besideKey = [&](int x, int y) {
    const int offsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& offset : offsets) {
      const int nx = x + offset[0], ny = y + offset[1];
      if (nx >= region.x && nx < right && ny >= region.y && ny < bottom &&
          pixels.at(nx, ny) == GAME_SKIN_KEY_PIXEL)
        return true;
    }
    return false;
  };
  const Scan fringe = ScanRegion(pixels, region, [&](int x, int y, std::uint32_t pixel) {
    return pixel != GAME_SKIN_KEY_PIXEL && NearKey(pixel) && besideKey(x, y);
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
  if (pixels.width < LEAST_WIDTH || pixels.height < LEAST_HEIGHT) {
    findings.push_back({Severity::Error, "the image is " + std::to_string(pixels.width) + " x " +
                                             std::to_string(pixels.height) +
                                             " pixels; a game skin must be at least 480 x 880, as its "
                                             "background is 480 wide and the previews end at y 879"});
    return findings;
  }

  const Region background{"the background", 0, 120, 480, 640};
  if (Scan scan = ScanRegion(pixels, background, Key); scan.count != 0)
    findings.push_back({Severity::Error,
                        background.name + " (" + Describe(background) + ") has " + Pixels(scan.count, "key-coloured") +
                            " (255, 0, 192), the first at " + Where(scan) +
                            ": the background is drawn opaque, so they would show as magenta, not see-through"});

  const Region sprites[] = {
      {"player one's mark (O)", 0, 0, 120, 120},
      {"player two's mark (X)", 120, 0, 120, 120},
      {"the button", 240, 0, 90, 40},
      {"the pressed button", 360, 0, 90, 40},
      {"the preview of player one's mark", 0, 760, 120, 120},
      {"the preview of player two's mark", 120, 760, 120, 120},
  };
  for (const Region& sprite : sprites) CheckSprite(pixels, sprite, findings);

  const std::uint64_t withAlpha = image.transparentPixels + image.partlyTransparentPixels;
  if (withAlpha != 0)
    findings.push_back({Severity::Warning,
                        "the file has " + Pixels(withAlpha, "transparent or partly transparent") +
                            ", but the game does not "
                            "use a file's alpha: they load blended over black; paint the key colour "
                            "(255, 0, 192) where marks and buttons should let the board show through"});
  return findings;
}

}  // namespace skincheck
