#!/usr/bin/env bash
# Joins the fragments of one language's story into its packaged document:
#   assets-src/story/assemble.sh en   ->  assets/gloamreach_en_GB.xml
# The fragments hold <episode> elements in story order; their file names sort in that order.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
case "${1:-}" in
    en) out="$root/assets/gloamreach_en_GB.xml" ;;
    fr) out="$root/assets/gloamreach_fr_FR.xml" ;;
    bg) out="$root/assets/gloamreach_bg_BG.xml" ;;
    *) echo "usage: $0 en|fr|bg" >&2; exit 2 ;;
esac
shopt -s nullglob
fragments=("$here/$1"/*.xml)
[ ${#fragments[@]} -gt 0 ] || { echo "no fragments in $here/$1" >&2; exit 1; }
{
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<!-- Made by assets-src/story/assemble.sh from assets-src/story/'"$1"'/; edit the fragments. -->'
    echo '<gamebook>'
    cat "${fragments[@]}"
    echo '</gamebook>'
} > "$out.tmp"
mv "$out.tmp" "$out"
echo "wrote $out"
