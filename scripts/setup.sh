#!/usr/bin/env bash
# Installs the Debian packages the game needs, then configures and builds it.
# Sourced by run.sh and test.sh.
set -euo pipefail

VINDREL_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libx11-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev fonts-ipafont-gothic
  libinih-dev libvorbis-dev libsquish-dev zlib1g-dev
  libgtest-dev libbenchmark-dev libxtst-dev libxdamage-dev
)
VINDREL_TEST_PACKAGES=(xvfb xdotool imagemagick x11-utils x11-xkb-utils sox python3 time clang libclang-rt-14-dev clang-format clang-tidy
  desktop-file-utils appstream dpkg-dev groff man-db librsvg2-bin)

vindrel_install() {
  local missing=()
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
}

vindrel_build() {
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}
