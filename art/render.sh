#!/usr/bin/env bash
# Renders the built-in artwork from sources/*.svg into generated/ (the committed images).
# Usage: art/render.sh PATH/TO/art-compose     (the build's `art-render` target runs it)
# Needs rsvg-convert (Debian's librsvg2-bin), which scripts/setup installs.
set -euo pipefail
compose=$1
here=$(cd "$(dirname "$0")" && pwd)
sources=$here/sources
generated=$here/generated
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# render SOURCE WIDTH HEIGHT NAME: an RGBA rendering in the work folder.
render() { rsvg-convert --width "$2" --height "$3" --output "$work/$4" "$sources/$1"; }

# What each piece is drawn over in the game, so that its soft edges blend into that colour:
cell=222e4c        # the board's cell panels (board.svg), under marks, buttons and the large icons
backdrop=0c101e    # the backdrop near the bottom of the screen, under the highlight tile's corners
bar=c4222a         # the middle of the bar strip, under the small tab icons

tabs=(home settings save scores)
for i in "${!tabs[@]}"; do
  render "tab-${tabs[$i]}.svg" 160 160 "large-$i.png"
  render "tab-${tabs[$i]}.svg" 40 40 "small-$i.png"
done
render bar-pieces.svg 640 320 pieces.png

# Tab bar atlas: black is its key. Large icons in cells of 160 at y 0; small ones of 40 centred
# near the top of cells of 56 at y 160, clear of the rows the highlight tile shares with them.
layers=(--layer "$work/pieces.png" 0 0 "$backdrop")
for i in 0 1 2 3; do
  layers+=(--layer "$work/large-$i.png" $((160 * i)) 0 "$cell")
  layers+=(--layer "$work/small-$i.png" $((56 * i + 8)) 164 "$bar")
done
"$compose" --out "$generated/bar-skin.png" --size 640x320 --fill 000000 --key 000000 "${layers[@]}"

# Game skin atlas: (255, 0, 192) is its key and fills everything the game does not draw.
render mark-o.svg 120 120 mark-o.png
render mark-x.svg 120 120 mark-x.png
render button.svg 90 40 button.png
render button-pressed.svg 90 40 button-pressed.png
render mark-o-preview.svg 120 120 mark-o-preview.png
render mark-x-preview.svg 120 120 mark-x-preview.png
render board.svg 480 640 board.png
"$compose" --out "$generated/skin.png" --size 480x880 --fill ff00c0 --key ff00c0 \
  --layer "$work/mark-o.png" 0 0 "$cell" \
  --layer "$work/mark-x.png" 120 0 "$cell" \
  --layer "$work/button.png" 240 0 "$cell" \
  --layer "$work/button-pressed.png" 360 0 "$cell" \
  --layer "$work/board.png" 0 120 "$cell" \
  --layer "$work/mark-o-preview.png" 0 760 "$cell" \
  --layer "$work/mark-x-preview.png" 120 760 "$cell"

# The program's icon keeps its alpha.
rsvg-convert --width 128 --height 128 --output "$generated/icon-128.png" "$sources/icon.svg"
rsvg-convert --width 64 --height 64 --output "$generated/icon-64.png" "$sources/icon.svg"
echo "rendered into $generated"
