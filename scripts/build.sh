#!/usr/bin/env bash
# Configures and builds out of source: scripts/build.sh BUILD_DIR [cmake options...]
. "$(dirname "${BASH_SOURCE[0]}")/on-error.bash"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$1"
shift
launcher=()
if command -v ccache >/dev/null 2>&1; then
    # Paths are made relative to the checkout so that clones in other folders share hits.
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
cmake --build "$dir" --parallel "${GLOAMREACH_JOBS:-$(nproc)}"
