#!/usr/bin/env bash
# The installed game: packaging_test.sh STEP BUILD_DIR WORK_DIR
#   install   installs the build into WORK_DIR/destdir under an odd prefix
#   run       moves that install elsewhere and plays from it to the first section
#   validate  checks the desktop entry, the metainfo and the manual page
#   deb       builds the Debian package and reads its contents and control data
set -euo pipefail
step="$1" build="$2" work="$3"
prefix="/opt/odd prefix/gloam reach"
fail() { echo "FAIL: $*" >&2; exit 1; }

case "$step" in
install)
    rm -rf "$work" && mkdir -p "$work"
    DESTDIR="$work/destdir" cmake --install "$build" --prefix "$prefix" >"$work/install.txt"
    echo "installed under $work/destdir$prefix"
    ;;
run)
    # A copy in another folder: the program must find its data beside itself, not where it was
    # built or first installed.
    moved="$work/moved"
    rm -rf "$moved" && mkdir -p "$moved"
    cp -a "$work/destdir$prefix/." "$moved/"
    data="$work/run-data"
    rm -rf "$data" && mkdir -p "$data"
    cat >"$work/first-section.txt" <<'SCRIPT'
frames 200
tap English
frames 400
tapxy 540 900
frames 40
tap NewGame
frames 60
reveal tag:Episode_Link#1
tap tag:Episode_Link#1
frames 60
dump
SCRIPT
    # No --assets: the installed data folder is found from the program's own place.
    "$moved/bin/gloamreach" --headless --seed 3 --data-dir "$data" \
        --script "$work/first-section.txt" >"$work/dump.json" 2>"$work/run-err.txt" ||
        { cat "$work/run-err.txt" >&2; fail "the installed game did not play its script"; }
    grep -q "assets $moved/share/gloamreach" "$data/gloamreach.log" ||
        fail "the installed game did not read its own data folder: $(grep -m1 assets "$data/gloamreach.log")"
    grep -q '"GameCreation"' "$work/dump.json" || fail "character creation did not open"
    "$moved/bin/gloamreach-lint" >"$work/lint.txt" || fail "the installed lint failed: $(tail -3 "$work/lint.txt")"
    ;;
validate)
    root="$work/destdir$prefix"
    desktop-file-validate "$root/share/applications/com.gloamreach.gamebook.desktop" ||
        fail "desktop entry"
    appstreamcli validate --no-net --pedantic "$root/share/metainfo/com.gloamreach.gamebook.metainfo.xml" ||
        fail "metainfo"
    man="$root/share/man/man6/gloamreach.6"
    [ -s "$man" ] || fail "no manual page"
    for flag in $("$root/bin/gloamreach" --help | grep -oE '^  --[a-z-]+'); do
        grep -q -- "${flag//-/\\\\-}" "$man" || grep -q -- "$flag" "$man" || fail "the manual page misses $flag"
    done
    for size in 48 64 128 256 512; do
        [ -s "$root/share/icons/hicolor/${size}x${size}/apps/com.gloamreach.gamebook.png" ] ||
            fail "no ${size}px icon"
    done
    for shot in menu story creation; do
        [ -s "$root/share/doc/gloamreach/$shot.png" ] || fail "no $shot screenshot"
    done
    ;;
deb)
    out="$work/deb"
    rm -rf "$out" && mkdir -p "$out"
    (cd "$out" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >cpack.txt) ||
        { tail -20 "$out/cpack.txt" >&2; fail "cpack"; }
    deb=$(ls "$out"/gloamreach_*.deb)
    dpkg-deb -c "$deb" >"$out/contents.txt"
    for path in ./usr/bin/gloamreach ./usr/bin/gloamreach-lint ./usr/share/gloamreach/gloamreach_en_GB.xml \
        ./usr/share/gloamreach/Languages/bg_BG.xml ./usr/share/applications/com.gloamreach.gamebook.desktop \
        ./usr/share/metainfo/com.gloamreach.gamebook.metainfo.xml ./usr/share/man/man6/gloamreach.6 \
        ./usr/share/icons/hicolor/512x512/apps/com.gloamreach.gamebook.png ./usr/share/doc/gloamreach/copyright; do
        grep -qF " $path" "$out/contents.txt" || fail "the package lacks $path"
    done
    [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"
    version=$("$build/src/gloamreach" --version | awk '{print $2}')
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version) is not $version"
    depends=$(dpkg-deb -f "$deb" Depends)
    for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libpugixml1v5; do
        grep -q "$lib" <<<"$depends" || fail "Depends does not name $lib: $depends"
    done
    # Read whole first: grep -q closing the pipe early would fail the pipeline under pipefail.
    description=$(dpkg-deb -f "$deb" Description)
    grep -q "gamebook" <<<"$description" || fail "description: $description"
    ;;
*)
    fail "unknown step $step"
    ;;
esac
