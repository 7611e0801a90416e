#!/usr/bin/env bash
# Installs a built trellin .deb into a throwaway root with dpkg, plays the README's pictures script
# with the installed game as a plain user on the default device (~/.local/share/trellin/device),
# which must leave pictures byte-identical to docs/*.png, then purges the package and fails if it
# left any file of its own. Needs root (dpkg --root, and the user it plays as); cleans up after.
# Usage: tests/package/check_installed.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
docs=$(realpath "$(dirname "$0")/../../docs")
player=nobody

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root home=$work/home
# The player reaches the installed game and writes only its own home.
chmod 755 "$work"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$home"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
chown "$player:" "$home"

# The libraries and fonts it depends on are this machine's; the throwaway root holds only the package.
dpkg=(dpkg --root="$root" --log=/dev/null --force-depends)
"${dpkg[@]}" --install "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; exit 1; }
installed=$root/usr/games/trellin
for file in usr/games/trellin usr/bin/trellin-reg usr/bin/trellin-skincheck usr/share/games/trellin/skin.png \
  usr/share/man/man6/trellin.6.gz usr/share/applications/io.github.orvex.Trellin.desktop; do
  [ -e "$root/$file" ] || { echo "the package holds no /$file" >&2; exit 1; }
done

# A login's bare environment: no device named, no XDG folders, the temporary folder its own.
cp "$docs/pictures.script" "$home/"
chown "$player:" "$home/pictures.script"
if ! (cd "$home" && setpriv --reuid="$player" --regid="$(id -g "$player")" --clear-groups \
  env -i HOME="$home" PATH=/usr/bin:/bin TMPDIR="$home" "$installed" --headless --script pictures.script); then
  echo "the installed game did not play the pictures script to its end" >&2
  exit 1
fi
[ -f "$home/.local/share/trellin/device/Windows/HTCSensorService.exe" ] ||
  { echo "the installed game made no default device under ~/.local/share" >&2; exit 1; }
for picture in "$docs"/*.png; do
  cmp -s "$picture" "$home/$(basename "$picture")" ||
    { echo "the installed game drew $(basename "$picture") otherwise than docs/ shows it" >&2; exit 1; }
done

"${dpkg[@]}" --purge trellin >>"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; exit 1; }
left=$(cd "$root" && find . -mindepth 1 -not -path './var' -not -path './var/lib' -not -path './var/lib/dpkg*')
if [ -n "$left" ]; then
  echo "removing the package left:" $left >&2
  exit 1
fi
echo "The installed package played as $player on the default device and left nothing when removed"
