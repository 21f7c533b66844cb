#!/usr/bin/env bash
# Installs, with apt, only the Debian packages this project needs that are missing.
# `install-deps.sh windows` adds what the Windows cross build, its tests under Wine and its
# installer need; the Linux build never waits for those. `install-deps.sh package` adds what
# the Debian package's build and checks need.
set -euo pipefail

packages=(
    cmake ninja-build g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libgtest-dev libgmock-dev
    xvfb xauth trayer imagemagick time desktop-file-utils shared-mime-info libglib2.0-bin
    fonts-dejavu-core
    at-spi2-core python3-pyatspi
)
if [ "${1:-}" = windows ]; then
    packages+=(g++-mingw-w64-x86-64-posix wine64 wine fonts-wine nsis googletest xz-utils xdotool)
fi
if [ "${1:-}" = package ]; then
    packages+=(dpkg-dev file lintian appstream)
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = "installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
