// art-regions: writes the atlas table of atlas_regions.h as shell variables, for render.sh.
//
//   art-regions FILE
//
// A region NAME becomes NAME_x, NAME_y, NAME_width and NAME_height; the regions of a row of
// them NAME_0_x and so on; an atlas's size NAME_width and NAME_height; a colour NAME, as RRGGBB.
// The build's `art-render` target makes the file and hands it to render.sh.
#include <cstdio>

#include "atlas_regions.h"

namespace {

using art::AtlasRegion;

// The table holds together: checked when art-regions is built, so render.sh never sees a table
// that does not.
constexpr bool Within(const AtlasRegion& region, art::AtlasSize atlas) {
  return region.x >= 0 && region.y >= 0 && region.width > 0 && region.height > 0 &&
         region.x + region.width <= atlas.width && region.y + region.height <= atlas.height;
}
constexpr bool Within(const AtlasRegion& inner, const AtlasRegion& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

constexpr bool BarTableHolds() {
  for (int k = 0; k < art::kTabCount; ++k) {
    const AtlasRegion& picture = art::kBarSmallIconPictures[k];
    if (!Within(art::kBarLargeIcons[k], art::kBarAtlas) || !Within(art::kBarSmallIcons[k], art::kBarAtlas) ||
        !Within(picture, art::kBarSmallIcons[k]) || picture.y + picture.height > art::kBarSharedRows.y)
      return false;
  }
  const AtlasRegion& cell = art::kBarSmallIcons[0];
  const AtlasRegion& shared = art::kBarSharedRows;
  return Within(art::kBarHighlight, art::kBarAtlas) && Within(art::kBarStrip, art::kBarAtlas) &&
         shared.x == art::kBarHighlight.x && shared.width == art::kBarHighlight.width &&
         shared.y == art::kBarHighlight.y && shared.y + shared.height == cell.y + cell.height;
}
static_assert(BarTableHolds(), "a region of the tab bar atlas is out of place");

constexpr bool GameTableHolds() {
  const AtlasRegion regions[] = {art::kGamePlayerOneMark,    art::kGamePlayerTwoMark, art::kGameButton,
                                 art::kGamePressedButton,    art::kGameBackground,    art::kGamePlayerOnePreview,
                                 art::kGamePlayerTwoPreview};
  for (const AtlasRegion& region : regions)
    if (!Within(region, art::kGameAtlas)) return false;
  return true;
}
static_assert(GameTableHolds(), "a region of the game skin atlas is out of place");

void Print(std::FILE* out, const char* name, const AtlasRegion& region) {
  std::fprintf(out, "%s_x=%d\n%s_y=%d\n%s_width=%d\n%s_height=%d\n", name, region.x, name, region.y, name,
               region.width, name, region.height);
}

void Print(std::FILE* out, const char* name, const AtlasRegion (&regions)[art::kTabCount]) {
  for (int k = 0; k < art::kTabCount; ++k) {
    char entry[64];
    std::snprintf(entry, sizeof entry, "%s_%d", name, k);
    Print(out, entry, regions[k]);
  }
}

void Print(std::FILE* out, const char* name, art::AtlasSize size) {
  std::fprintf(out, "%s_width=%d\n%s_height=%d\n", name, size.width, name, size.height);
}

void Print(std::FILE* out, const char* name, art::AtlasColor color) {
  std::fprintf(out, "%s=%06x\n", name, static_cast<unsigned>(color & 0xFFFFFF));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: art-regions FILE\n");
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::fprintf(stderr, "art-regions: cannot write %s\n", argv[1]);
    return 1;
  }
  std::fprintf(out, "# The built-in skin atlases, written by art-regions from art/atlas_regions.h: do not edit.\n");
  std::fprintf(out, "tab_count=%d\n", art::kTabCount);
  Print(out, "bar_atlas", art::kBarAtlas);
  Print(out, "bar_key", art::kBarKey);
  Print(out, "bar_large_icons", art::kBarLargeIcons);
  Print(out, "bar_small_icons", art::kBarSmallIcons);
  Print(out, "bar_small_icon_pictures", art::kBarSmallIconPictures);
  Print(out, "bar_highlight", art::kBarHighlight);
  Print(out, "bar_shared_rows", art::kBarSharedRows);
  Print(out, "bar_strip", art::kBarStrip);
  Print(out, "game_atlas", art::kGameAtlas);
  Print(out, "game_key", art::kGameKey);
  Print(out, "game_player_one_mark", art::kGamePlayerOneMark);
  Print(out, "game_player_two_mark", art::kGamePlayerTwoMark);
  Print(out, "game_button", art::kGameButton);
  Print(out, "game_pressed_button", art::kGamePressedButton);
  Print(out, "game_background", art::kGameBackground);
  Print(out, "game_player_one_preview", art::kGamePlayerOnePreview);
  Print(out, "game_player_two_preview", art::kGamePlayerTwoPreview);
  if (std::fclose(out) != 0) {
    std::fprintf(stderr, "art-regions: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
