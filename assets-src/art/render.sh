#!/bin/sh
# Renders the picture sources of Gloamreach to the PNGs the game loads.
#
#   assets-src/art/svg/<path>.svg  ->  assets/<path>.png
#   assets-src/art/svg/Icons/icon.svg  ->  assets/Icons/icon_{512,256,128,64,48}.png
#   all pictures side by side  ->  assets-src/contact-sheet.png
#
# Needs rsvg-convert (librsvg2-bin), pngquant, montage (imagemagick) and the
# PT Serif / PT Sans faces (fonts-paratype) for the words inside pictures.
# The SVG files are written by generate.py; run it first after changing a drawing.
# Usage: render.sh [-j JOBS]
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
src=$here/svg
out=$root/assets
jobs=4
if [ "${1:-}" = "-j" ]; then jobs=$2; fi

for tool in rsvg-convert pngquant montage; do
  command -v "$tool" >/dev/null 2>&1 || { echo "render.sh: $tool is missing" >&2; exit 1; }
done
fc-list | grep -q "PT Serif" || { echo "render.sh: fonts-paratype is missing" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM

# render_one SVG PNG [SIZE]: draw, then reduce to a palette where that keeps the look
render_one() {
  svgf=$1; png=$2; size=${3:-}
  mkdir -p "$(dirname "$png")"
  raw=$tmp/$(echo "$png" | tr '/' '_')
  if [ -n "$size" ]; then
    rsvg-convert -w "$size" -h "$size" -o "$raw" "$svgf"
  else
    rsvg-convert -o "$raw" "$svgf"
  fi
  # pngquant exits 99 when the palette would spoil the picture: keep the full colour file then
  if ! pngquant --force --speed 1 --quality 75-100 --strip --output "$png" -- "$raw" 2>/dev/null; then
    cp "$raw" "$png"
  fi
}

list=$tmp/list
(cd "$src" && find . -name '*.svg' ! -path './Icons/icon.svg' | sed 's|^\./||' | LC_ALL=C sort) > "$list"
count=0
while IFS= read -r rel; do
  echo "$src/$rel $out/${rel%.svg}.png"
  count=$((count + 1))
done < "$list" > "$tmp/jobs"
for size in 512 256 128 64 48; do
  echo "$src/Icons/icon.svg $out/Icons/icon_$size.png $size" >> "$tmp/jobs"
done

# run the jobs a few at a time (each line: svg png [size])
script=$tmp/one.sh
{
  echo 'set -eu'
  echo "tmp='$tmp'"
  sed -n '/^render_one() {/,/^}/p' "$0"
  echo 'render_one "$@"'
} > "$script"
xargs -P "$jobs" -L 1 sh "$script" < "$tmp/jobs"

# the contact sheet: every picture, labelled, on the background ink
sheet=$root/assets-src/contact-sheet.png
font=/usr/share/fonts/truetype/paratype/PTS55F.ttf
(cd "$out" && find Sprites Icons -name '*.png' | LC_ALL=C sort) > "$tmp/pngs"
set --
while IFS= read -r p; do
  set -- "$@" -label "${p%.png}" "$out/$p"
done < "$tmp/pngs"
montage -font "$font" -pointsize 13 -fill '#E8E1D3' -background '#0D0F14' \
  -geometry 260x260+10+10 -tile 8x "$@" -strip -define png:exclude-chunks=date,time \
  PNG24:"$tmp/sheet.png"
pngquant --force --speed 1 --quality 60-100 --strip --output "$sheet" -- "$tmp/sheet.png" 2>/dev/null \
  || cp "$tmp/sheet.png" "$sheet"
echo "rendered $((count + 5)) pictures and the contact sheet"
