#!/usr/bin/env bash
# Fills a folder with the seed inputs of a fuzz target: seeds.sh TARGET FOLDER
# The seeds are the inputs kept in fuzz/corpus/TARGET (regression inputs among them) and inputs
# made from the shipped assets and the test fixtures.
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/on-error.bash"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
target="$1"
out="$2"
mkdir -p "$out"
if [ -d "$here/corpus/$target" ]; then
    cp "$here/corpus/$target"/* "$out"/ 2>/dev/null || true
fi

stories=("$root"/assets/gloamreach_*.xml)
languages=("$root"/assets/Languages/*.xml "$root"/tests/fixtures/Languages/*.xml
           "$root"/tests/fixtures/rules_language/Languages/*.xml)

# Every section of a story as a one-section document: small inputs that reach every element.
# Written as PREFIX, the section, SUFFIX.
split_sections() {
    local story="$1" name="$2" prefix="$3" suffix="$4"
    awk -v out="$out/$name" -v prefix="$prefix" -v suffix="$suffix" '
        /<episode>/ { n++; file = sprintf("%s-%03d", out, n); printf "%s", prefix > file }
        file != "" { print > file }
        /<\/episode>/ { printf "%s", suffix > file; close(file); file = "" }
    ' "$story"
}

case "$target" in
    story_reader)
        cp "${stories[@]}" "$out"/
        find "$root/tests/fixtures" -name '*.xml' -exec sh -c \
            'for f; do cp "$f" "$0/fixture-$(echo "$f" | md5sum | cut -c1-8).xml"; done' "$out" {} +
        for s in "${stories[@]}"; do
            split_sections "$s" "section-$(basename "$s" .xml)" "<gamebook>"$'\n' "</gamebook>"$'\n'
        done
        ;;
    language_reader)
        for f in "${languages[@]}"; do
            cp "$f" "$out/language-$(echo "$f" | md5sum | cut -c1-8).xml"
        done
        ;;
    markup)
        # A damage record, the section id, the section's text.
        split_sections "$root/assets/gloamreach_en_GB.xml" section "17,4#8,x#17,2"$'\n'"17"$'\n' ""
        ;;
    rich_text)
        # Flags (rich, wrap, centred), the default font, size 30, 640 units wide, then the text.
        for f in "$root"/assets/Languages/*.xml; do
            awk -v out="$out/value-$(basename "$f" .xml)" '
                match($0, /<value>[^<]*<\/value>/) && n < 40 {
                    n++
                    text = substr($0, RSTART + 7, RLENGTH - 15)
                    gsub(/\[/, "<", text); gsub(/\]/, ">", text)
                    file = sprintf("%s-%02d", out, n)
                    printf "\034%c\035\200%s", 0, text > file
                    close(file)
                }' "$f"
        done
        ;;
    action_dispatch)
        ;;
    automation_script)
        cp "$root/tests/app/english_route.txt" "$out/english_route"
        ;;
    preferences_store)
        ;;
    picture_size)
        for f in "$root"/assets/Icons/*.png; do
            [ -f "$f" ] || continue
            head -c 256 "$f" > "$out/png-$(basename "$(dirname "$f")")-$(basename "$f" .png)"
        done
        # lossy (VP8), lossless (VP8L) and extended (VP8X) headers
        for f in "$root"/assets/Sprites/*.webp "$root"/assets/Sprites/*/*.webp; do
            [ -f "$f" ] || continue
            head -c 64 "$f" > "$out/webp-$(basename "$(dirname "$f")")-$(basename "$f" .webp)"
        done
        ;;
    *)
        echo "seeds.sh: no fuzz target named $target" >&2
        exit 2
        ;;
esac
