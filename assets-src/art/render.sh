#!/bin/sh
# Renders the picture sources of Gloamreach to the WebP pictures the game loads.
#
#   assets-src/art/svg/<path>.svg  ->  assets/<path>.webp
#   assets-src/art/svg/Icons/icon.svg  ->  assets/Icons/icon_{512,256,128,64,48}.png
#   each picture's 24-pixel cell means  ->  tests/fixtures/pictures/<path>.png
#   all pictures side by side  ->  assets-src/contact-sheet.png
#
# Paintings (the gallery, backgrounds, textured frames, the rules' figures, dice and items)
# are lossy WebP at quality 80, which looks the same; line art and small UI pieces with
# alpha are lossless WebP of the palette-reduced render. The icons stay PNG for the
# desktop and the page's manifest. The cell means are the test data that keep the encoded
# pictures looking like their renders (tests/engine/sdl/picture_fidelity_test.cpp).
#
# Needs rsvg-convert (librsvg2-bin), pngquant, cwebp (webp), montage (imagemagick),
# python3-pil and the PT Serif / PT Sans faces (fonts-paratype) for the words inside
# pictures.
# The SVG files are written by generate.py; run it first after changing a drawing.
# Usage: render.sh [-j JOBS]
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
src=$here/svg
out=$root/assets
cells=$root/tests/fixtures/pictures
jobs=4
if [ "${1:-}" = "-j" ]; then jobs=$2; fi

for tool in rsvg-convert pngquant cwebp montage; do
  command -v "$tool" >/dev/null 2>&1 || { echo "render.sh: $tool is missing" >&2; exit 1; }
done
fc-list | grep -q "PT Serif" || { echo "render.sh: fonts-paratype is missing" >&2; exit 1; }
/usr/bin/python3 -c "import PIL" 2>/dev/null || { echo "render.sh: python3-pil is missing" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM

# render_one SVG OUT KIND [SIZE]: draw, then encode as KIND (png, lossless or lossy) into
# OUT without its extension; a picture's cell means go to CELLS_OUT when given
render_one() {
  svgf=$1; base=$2; kind=$3; size=${4:-}; cells_out=${5:-}
  mkdir -p "$(dirname "$base")"
  raw=$tmp/$(echo "$base" | tr '/' '_').png
  small=$tmp/$(echo "$base" | tr '/' '_').q.png
  if [ -n "$size" ]; then
    rsvg-convert -w "$size" -h "$size" -o "$raw" "$svgf"
  else
    rsvg-convert -o "$raw" "$svgf"
  fi
  # pngquant exits 99 when the palette would spoil the picture: keep the full colour file then
  if ! pngquant --force --speed 1 --quality 75-100 --strip --output "$small" -- "$raw" 2>/dev/null; then
    cp "$raw" "$small"
  fi
  case $kind in
    png) cp "$small" "$base.png" ;;
    # -exact keeps the colour under transparent pixels, which scaling blends into the edges
    lossless) cwebp -quiet -lossless -z 9 -exact -metadata none "$small" -o "$base.webp" ;;
    lossy) cwebp -quiet -q 80 -m 6 -sharp_yuv -alpha_q 100 -exact -metadata none "$raw" -o "$base.webp" ;;
  esac
  if [ -n "$cells_out" ]; then
    mkdir -p "$(dirname "$cells_out")"
    /usr/bin/python3 "$here/cells.py" "$raw" "$cells_out"
  fi
}

# kind_of PATH: lossy for paintings (large, soft, textured), lossless for line art and UI
kind_of() {
  case $1 in
    Sprites/Gallery/*|Sprites/UI/bg_*|Sprites/UI/dialog_frame|Sprites/UI/control_bar|\
    Sprites/UI/gallery_locked|Sprites/UI/btn_link|Sprites/btn_link_disabled|\
    Sprites/fig_1_*|Sprites/figure_2_*|Sprites/Dice/*|Sprites/btn_dice_*|Sprites/item_*)
      echo lossy ;;
    *) echo lossless ;;
  esac
}

list=$tmp/list
(cd "$src" && find . -name '*.svg' ! -path './Icons/icon.svg' | sed 's|^\./||' | LC_ALL=C sort) > "$list"
count=0
while IFS= read -r rel; do
  name=${rel%.svg}
  echo "$src/$rel $out/$name $(kind_of "$name") '' $cells/$name.png"
  count=$((count + 1))
done < "$list" > "$tmp/jobs"
for size in 512 256 128 64 48; do
  echo "$src/Icons/icon.svg $out/Icons/icon_$size png $size" >> "$tmp/jobs"
done
# the PNGs the WebP pictures replace
find "$out/Sprites" -name '*.png' -delete

# run the jobs a few at a time (each line: svg out kind [size [cells]])
script=$tmp/one.sh
{
  echo 'set -eu'
  echo "tmp='$tmp'"
  echo "here='$here'"
  sed -n '/^render_one() {/,/^}/p' "$0"
  echo 'render_one "$@"'
} > "$script"
xargs -P "$jobs" -L 1 sh "$script" < "$tmp/jobs"

# the contact sheet: every picture, labelled, on the background ink
sheet=$root/assets-src/contact-sheet.png
font=/usr/share/fonts/truetype/paratype/PTS55F.ttf
(cd "$out" && find Sprites Icons -name '*.png' -o -name '*.webp' | LC_ALL=C sort) > "$tmp/pngs"
set --
while IFS= read -r p; do
  set -- "$@" -label "${p%.*}" "$out/$p"
done < "$tmp/pngs"
montage -font "$font" -pointsize 13 -fill '#E8E1D3' -background '#0D0F14' \
  -geometry 260x260+10+10 -tile 8x "$@" -strip -define png:exclude-chunks=date,time \
  PNG24:"$tmp/sheet.png"
pngquant --force --speed 1 --quality 60-100 --strip --output "$sheet" -- "$tmp/sheet.png" 2>/dev/null \
  || cp "$tmp/sheet.png" "$sheet"
echo "rendered $((count + 5)) pictures and the contact sheet"
