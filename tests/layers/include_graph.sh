#!/bin/bash
# Every include of the game points down its layers: engine core < engine scene < story < text <
# ui < screens/<name> < app. A screen includes no other screen; the author tools and the fuzz
# targets that test the story include only the engine's core, the story and the texts.
#
#   include_graph.sh SOURCE_DIR CORE_NAME...   (the engine's core files, as src/CMakeLists.txt
#                                               lists them)
# Prints one line per include that points the wrong way and exits 1 when there is any.
set -u
root=$1
shift
declare -A core=()
for name in "$@"; do core[$name]=1; done

# The layer of an included path ("engine/log.hpp") or of a file below src/ ("ui/theme.hpp"):
# core, scene, story, text, ui, screen:NAME, app, or "" for a path outside the game.
layer_of() {
    local path=$1
    case $path in
    engine/*/*) echo scene ;;
    engine/*)
        local name=${path#engine/}
        name=${name%.*}
        if [[ -n ${core[$name]:-} ]]; then echo core; else echo scene; fi
        ;;
    story/*) echo story ;;
    text/*) echo text ;;
    ui/*) echo ui ;;
    screens/*/*)
        local rest=${path#screens/}
        echo "screen:${rest%%/*}"
        ;;
    app/*) echo app ;;
    gloamreach/*) echo core ;;  # the settings of the build, generated
    *) echo "" ;;
    esac
}

# Whether a file of layer $1 may include one of layer $2.
allowed() {
    local from=$1 to=$2
    [[ -z $to ]] && return 0
    case $from in
    core) [[ $to == core ]] ;;
    scene) [[ $to == core || $to == scene ]] ;;
    story) [[ $to == core || $to == story ]] ;;
    text | lower) [[ $to == core || $to == story || $to == text ]] ;;
    ui) [[ $to != app && $to != screen:* ]] ;;
    screen:*) [[ $to != app && ($to != screen:* || $to == "$from") ]] ;;
    app) return 0 ;;
    esac
}

bad=0
check_file() {
    local file=$1 from=$2
    local line included to
    while IFS= read -r line; do
        included=${line#*\"}
        included=${included%%\"*}
        to=$(layer_of "$included")
        if ! allowed "$from" "$to"; then
            echo "${file#"$root"/}: includes \"$included\" ($to), above or beside $from"
            bad=1
        fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
}

while IFS= read -r file; do
    relative=${file#"$root"/src/}
    check_file "$file" "$(layer_of "$relative")"
done < <(find "$root/src" -name '*.cpp' -o -name '*.hpp' | sort)

# The engine's own fuzz targets (the automation driver over the whole game, the rich-text layout
# on SDL) are not story code; every other target and the tools stay below the screens.
while IFS= read -r file; do
    case ${file##*/} in automation_script.cpp | rich_text.cpp) continue ;; esac
    check_file "$file" lower
done < <(find "$root/tools" "$root/fuzz" -name '*.cpp' -o -name '*.hpp' | sort)

if [[ $bad == 0 ]]; then echo "every include points down the layers"; fi
exit $bad
