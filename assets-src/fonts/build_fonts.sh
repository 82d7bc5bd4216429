#!/bin/sh
# Rebuilds every font under assets/Fonts from its package.
#
# Needs (Debian): fonts-paratype woff2 python3-fonttools fontconfig npm
#   apt-get install fonts-paratype woff2 python3-fonttools fontconfig npm
# Kelly Slab comes from the npm package @fontsource/kelly-slab, installed
# into a scratch folder (never into the repository).
#
# Usage: assets-src/fonts/build_fonts.sh [KELLY_SLAB_PACKAGE_DIR]
# Without an argument the npm package is installed into a temporary folder.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$root/assets/Fonts"
paratype=/usr/share/fonts/truetype/paratype
py=/usr/bin/python3   # Debian's interpreter, which has python3-fonttools

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pkg=${1:-}
if [ -z "$pkg" ]; then
    (cd "$work" && npm install --silent --no-audit --no-fund @fontsource/kelly-slab@5.3.0 >/dev/null)
    pkg="$work/node_modules/@fontsource/kelly-slab"
fi

mkdir -p "$out"

# Kelly Slab: decompress the three WOFF2 subsets and join them into one TTF.
for subset in latin latin-ext cyrillic; do
    cp "$pkg/files/kelly-slab-$subset-400-normal.woff2" "$work/$subset.woff2"
    woff2_decompress "$work/$subset.woff2"
done
"$py" "$here/merge_subsets.py" "$work/KellySlab-Regular.ttf" \
    "$work/latin.ttf" "$work/latin-ext.ttf" "$work/cyrillic.ttf"
cp "$pkg/LICENSE" "$out/OFL-KellySlab.txt"
rm -f "$out/KellySlab-Regular SDF.ttf"  # once a second copy of the same face

# Every face is cut to the characters of the three languages and of the shipped texts, with
# "ѝ" and "Ѝ" composed where the face lacks them, and renamed as its licence asks of a
# modified face (subset_fonts.py).
texts="$root/assets/gloamreach_en_GB.xml $root/assets/gloamreach_fr_FR.xml
       $root/assets/gloamreach_bg_BG.xml $root/assets/Languages/en_GB.xml
       $root/assets/Languages/fr_FR.xml $root/assets/Languages/bg_BG.xml"
subset() {  # FAMILY SOURCE TARGET
    # shellcheck disable=SC2086  # the text list splits on purpose
    "$py" "$here/subset_fonts.py" "$1" "$2" "$out/$3" $texts
}
subset "Gloamreach Slab" "$work/KellySlab-Regular.ttf" KellySlab-Regular.ttf
# PT Serif (story text) and PT Sans (headings) from fonts-paratype.
subset "Gloamreach Serif" "$paratype/PTF55F.ttf" PTSerif-Regular.ttf
subset "Gloamreach Serif" "$paratype/PTF56F.ttf" PTSerif-Italic.ttf
subset "Gloamreach Serif" "$paratype/PTF75F.ttf" PTSerif-Bold.ttf
subset "Gloamreach Serif" "$paratype/PTF76F.ttf" PTSerif-BoldItalic.ttf
subset "Gloamreach Sans" "$paratype/PTS55F.ttf" PTSans-Regular.ttf
subset "Gloamreach Sans" "$paratype/PTS75F.ttf" PTSans-Bold.ttf
{
    echo "PT Serif and PT Sans"
    echo "Copyright (c) 2009, ParaType Ltd. All Rights Reserved."
    echo
    echo "The following licence is reproduced unchanged from the fonts' package"
    echo "(Debian fonts-paratype, upstream https://company.paratype.com/pt-sans-pt-serif)."
    echo
    echo "PARATYPE FREE FONT LICENSE"
    echo
    # The licence body of the package's copyright file, without its
    # one-space indent and with its "." blank-line markers restored.
    sed -n '/^License: ParaType-Free-Font-License/,/^Files: debian/p' \
        /usr/share/doc/fonts-paratype/copyright \
        | sed '1d;$d' | sed -e 's/^ \.$//' -e 's/^ //' | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'
} > "$out/LICENSE-ParaType.txt"

"$py" "$here/check_coverage.py" "$out"/*.ttf
