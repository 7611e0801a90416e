#!/usr/bin/env bash
# Renders the built-in artwork from sources/*.svg into generated/ (the committed images).
# Usage: art/render.sh PATH/TO/art-compose PATH/TO/atlas_regions.sh
#        (the build's `art-render` target runs it, with the table that art-regions prints)
# Needs rsvg-convert (Debian's librsvg2-bin), which scripts/setup installs.
set -euo pipefail
usage="usage: art/render.sh PATH/TO/art-compose PATH/TO/atlas_regions.sh"
compose=${1:?$usage}
regions=${2:?$usage}
here=$(cd "$(dirname "$0")" && pwd)
sources=$here/sources
generated=$here/generated
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The atlases' sizes, regions and keys, from atlas_regions.h: tab_count; bar_key and game_key
# (RRGGBB); bar_atlas_width and _height, game_atlas_width and _height; and NAME_x, NAME_y,
# NAME_width and NAME_height for each region NAME (NAME_0_x and so on for a row of regions).
source "$regions"

# render SOURCE WIDTH HEIGHT NAME: an RGBA rendering in the work folder.
render() { rsvg-convert --width "$2" --height "$3" --output "$work/$4" "$sources/$1"; }

# piece SOURCE REGION MATTE: renders SOURCE at the size of the table's REGION and lays it there,
# onto the atlas that `layers` builds up.
piece() {
  local x=$2_x y=$2_y width=$2_width height=$2_height
  render "$1" "${!width}" "${!height}" "$2.png"
  layers+=(--layer "$work/$2.png" "${!x}" "${!y}" "$3")
}

# What each piece is drawn over in the game, so that its soft edges blend into that colour:
cell=222e4c        # the board's cell panels (board.svg), under marks, buttons and the large icons
backdrop=0c101e    # the backdrop near the bottom of the screen, under the highlight tile's corners
bar=c4222a         # the middle of the bar strip, under the small tab icons

# Tab bar atlas, keyed and filled with black: the strip and the highlight tile at their places
# (bar-pieces.svg is the whole atlas), the large icons in their cells and the small icons'
# pictures near the top of theirs, clear of the rows the highlight tile shares with them.
tabs=(home settings save scores)
if (( ${#tabs[@]} != tab_count )); then
  echo "render.sh: ${#tabs[@]} tab icons for an atlas of $tab_count tabs" >&2
  exit 1
fi
render bar-pieces.svg "$bar_atlas_width" "$bar_atlas_height" pieces.png
layers=(--layer "$work/pieces.png" 0 0 "$backdrop")
for i in "${!tabs[@]}"; do
  piece "tab-${tabs[$i]}.svg" "bar_large_icons_$i" "$cell"
  piece "tab-${tabs[$i]}.svg" "bar_small_icon_pictures_$i" "$bar"
done
"$compose" --out "$generated/bar-skin.png" --size "${bar_atlas_width}x${bar_atlas_height}" \
  --fill "$bar_key" --key "$bar_key" "${layers[@]}"

# Game skin atlas: its key fills everything the game does not draw.
layers=()
piece mark-o.svg game_player_one_mark "$cell"
piece mark-x.svg game_player_two_mark "$cell"
piece button.svg game_button "$cell"
piece button-pressed.svg game_pressed_button "$cell"
piece board.svg game_background "$cell"
piece mark-o-preview.svg game_player_one_preview "$cell"
piece mark-x-preview.svg game_player_two_preview "$cell"
"$compose" --out "$generated/skin.png" --size "${game_atlas_width}x${game_atlas_height}" \
  --fill "$game_key" --key "$game_key" "${layers[@]}"

# The program's icon keeps its alpha.
rsvg-convert --width 128 --height 128 --output "$generated/icon-128.png" "$sources/icon.svg"
rsvg-convert --width 64 --height 64 --output "$generated/icon-64.png" "$sources/icon.svg"
echo "rendered into $generated"
