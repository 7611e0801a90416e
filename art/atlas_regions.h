// The two built-in skin atlases: their sizes, the named regions of each and the colour keys.
//
// Data only, shared by the tools (skincheck), the frame benchmark and art/render.sh, which
// sources these same values as shell variables printed by art-regions (see
// compose/print_atlas_regions.cpp). The program keeps its own constants in src/ and the tests
// keep their own copy, so that a test still catches a program that drifts from the skin: when a
// region moves here, move it in those two places as well.
#pragma once

#include <cstdint>

namespace art {

// A rectangle of an atlas, in pixels from the atlas's top left corner.
struct AtlasRegion {
  int x, y, width, height;
};

struct AtlasSize {
  int width, height;
};

// A colour as 0xRRGGBB, as atlas pixels are read.
using AtlasColor = std::uint32_t;

// The tabs, in the order of their icons in the tab bar atlas: HOME, SETTINGS, SAVE, SCORES.
inline constexpr int kTabCount = 4;

// The tab bar atlas, built into the program as bitmap 129. Every region is drawn colour keyed.
inline constexpr AtlasSize kBarAtlas{640, 320};
inline constexpr AtlasColor kBarKey = 0x000000;  // black

// The large icons, in cells of 160 at the top.
inline constexpr AtlasRegion kBarLargeIcons[kTabCount] = {
    {0, 0, 160, 160}, {160, 0, 160, 160}, {320, 0, 160, 160}, {480, 0, 160, 160}};
// The small icons, in cells of 56 below the large ones ...
inline constexpr AtlasRegion kBarSmallIcons[kTabCount] = {
    {0, 160, 56, 56}, {56, 160, 56, 56}, {112, 160, 56, 56}, {168, 160, 56, 56}};
// ... each drawn 40 x 40 in its cell, centred across and near the top, clear of kBarSharedRows.
inline constexpr AtlasRegion kBarSmallIconPictures[kTabCount] = {
    {8, 164, 40, 40}, {64, 164, 40, 40}, {120, 164, 40, 40}, {176, 164, 40, 40}};
// The highlight tile behind the chosen tab; its top rows are also the bottom of the small icons'
// cells, so those rows must stay key coloured.
inline constexpr AtlasRegion kBarHighlight{13, 210, 108, 109};
inline constexpr AtlasRegion kBarSharedRows{13, 210, 108, 6};
// The bar strip, drawn along the bottom of the screen; the key must not appear in it.
inline constexpr AtlasRegion kBarStrip{160, 216, 480, 92};

// The game skin atlas ("skin.png" beside the program). The background is drawn opaque; the
// marks, buttons and previews are drawn colour keyed.
inline constexpr AtlasSize kGameAtlas{480, 880};
inline constexpr AtlasColor kGameKey = 0xFF00C0;  // (255, 0, 192)

inline constexpr AtlasRegion kGamePlayerOneMark{0, 0, 120, 120};    // O
inline constexpr AtlasRegion kGamePlayerTwoMark{120, 0, 120, 120};  // X
inline constexpr AtlasRegion kGameButton{240, 0, 90, 40};
inline constexpr AtlasRegion kGamePressedButton{360, 0, 90, 40};
inline constexpr AtlasRegion kGameBackground{0, 120, 480, 640};
inline constexpr AtlasRegion kGamePlayerOnePreview{0, 760, 120, 120};
inline constexpr AtlasRegion kGamePlayerTwoPreview{120, 760, 120, 120};

}  // namespace art
