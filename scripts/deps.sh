#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run, when they are missing.
. "$(dirname "${BASH_SOURCE[0]}")/on-error.bash"

packages=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
    libpugixml-dev libsqlite3-dev nlohmann-json3-dev libpng-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    libspeechd-dev speech-dispatcher speech-dispatcher-espeak-ng libespeak-ng-dev espeak-ng-data
    help2man desktop-file-utils appstream dpkg-dev
    python3
    xvfb xauth
    clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "Missing packages (${missing[*]}) and neither root nor sudo: install them first." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
