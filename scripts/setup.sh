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
# The browser build: Debian's emscripten, apt-get source for the libraries
# (dpkg-dev), fontconfig's fc-match and fonttools' pyftsubset for the font.
VINDREL_WEB_PACKAGES=(emscripten dpkg-dev fontconfig python3-fonttools)
VINDREL_TEST_PACKAGES=(xvfb openbox xdotool imagemagick x11-utils x11-xkb-utils x11-xserver-utils weston sox python3 time clang libclang-rt-14-dev clang-format clang-tidy
  desktop-file-utils appstream dpkg-dev groff man-db librsvg2-bin
  debhelper devscripts lintian fakeroot git
  "${VINDREL_WEB_PACKAGES[@]}" chromium chromium-driver python3-selenium firefox-esr)

vindrel_install() {
  local missing=()
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "These Debian packages are missing: ${missing[*]}" >&2
      echo "You are not root and there is no sudo: install them as root with" >&2
      echo "  apt-get install ${missing[*]}" >&2
      echo "and run this script again." >&2
      return 1
    fi
    sudo="sudo"
  fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
}

# Configures a build folder with every option set, then the caller's: CMake
# keeps an option from the last configure, so a folder that ./run.sh set up
# without tests would otherwise stay without them for ./test.sh.
vindrel_configure() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVINDREL_WERROR=OFF \
    -DVINDREL_SANITIZE=OFF -DVINDREL_HARDEN=ON -DVINDREL_TESTS=ON -DVINDREL_PACKAGE_TESTS=OFF -DVINDREL_BENCH=ON -DVINDREL_FUZZ=OFF \
    -DVINDREL_SCALAR_DRAWER=OFF "$@" >/dev/null
}

vindrel_build() {
  vindrel_configure "$@"
  cmake --build "$1" -j "$(nproc)"
}

# Runs the tests of a build folder; finding none is a failure, not a pass.
vindrel_ctest() {
  local dir=$1
  shift
  ctest --test-dir "$dir" --no-tests=error --output-on-failure -j "$(nproc)" "$@"
}

# The browser build in a folder of its own (default build-web), from the
# desktop build's images, sounds and music (in build/game, made by the
# desktop build's asset generator) and the libraries of scripts/web_libs.sh,
# whose cache is under build/. Leaves the page in FOLDER/web.
vindrel_web_build() {
  local dir=${1:-build-web}
  shift || true
  cmake --build build --target game_assets -j "$(nproc)"
  local libs
  libs=$(scripts/web_libs.sh build | tail -1)
  emcmake cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DVINDREL_WEB_LIBS="$libs" \
    -DVINDREL_WEB_ASSETS="$PWD/build/game" "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}
