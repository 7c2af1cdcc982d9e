#!/usr/bin/env bash
# Builds the web build's library stack once, from Debian's own source packages,
# with Debian's emscripten: SDL2, SDL2_mixer (OGG through its built-in
# stb_vorbis), FreeType, SDL2_ttf and libsquish, all static, installed
# into a cache under the build folder:
#
#   scripts/web_libs.sh [BUILD_DIR]      (default build, the desktop's folder)
#
# prints the cache's prefix (BUILD_DIR/web-libs/prefix) on its last line. A
# second run with the same source versions, emscripten and this script finds
# the cache's stamp and returns at once. Nothing is fetched but Debian's source
# packages (`apt-get source`): where apt has no deb-src entry yet, the script
# adds one, /etc/apt/sources.list.d/vindrel-deb-src.sources, the same servers
# and suites as the machine's deb entries (through sudo when not root).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build}
mkdir -p "$build"
build=$(cd "$build" && pwd)
cache=$build/web-libs
prefix=$cache/prefix

# Source package, and the library it installs, in build order.
packages=(libsdl2 libsdl2-mixer freetype libsdl2-ttf libsquish)

log() { echo "web_libs: $*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# apt's deb-src entries: Debian 12 images come with deb lines only.
ensure_deb_src() {
  if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then
    return 0
  fi
  local list=/etc/apt/sources.list.d/vindrel-deb-src.sources
  log "adding apt's deb-src entries: $list"
  local text=""
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    # deb822: every stanza of type deb, again as deb-src.
    text=$(sed -n -e 's/^Types:.*\bdeb\b.*$/Types: deb-src/' -e '/^#/d' -e p \
      /etc/apt/sources.list.d/debian.sources)
  fi
  if [ -z "$text" ] && [ -f /etc/apt/sources.list ]; then
    # One-line format: each deb line as a deb-src stanza.
    text=$(awk '$1 == "deb" {
        opts = ""; i = 2
        if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
        printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $i, $(i + 1)
        for (j = i + 2; j <= NF; j++) printf " %s", $j
        printf "\n\n"
      }' /etc/apt/sources.list)
  fi
  if [ -z "$text" ]; then
    log "found no deb entries to copy: add a deb-src line to apt's sources by hand"
    return 1
  fi
  if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
    log "not root and no sudo: as root, write this to $list and run apt-get update:"
    echo "$text" >&2
    return 1
  fi
  echo "$text" | as_root tee "$list" >/dev/null
  as_root apt-get update -q >/dev/null
}

# What the cache was built from: a new source version, emscripten or this
# script builds it again.
cache_key() {
  local key=""
  for pkg in "${packages[@]}"; do
    key+="$pkg=$(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -V | tail -1) "
  done
  key+="emcc=$(emcc --version | head -1) "
  key+="script=$(sha256sum "$root/scripts/web_libs.sh" | cut -c1-16)"
  echo "$key"
}

export NODE_PATH=/usr/share/nodejs
ensure_deb_src
key=$(cache_key)
if [ -f "$cache/stamp" ] && [ "$(cat "$cache/stamp")" = "$key" ]; then
  log "cached: $prefix"
  echo "$prefix"
  exit 0
fi

start=$(date +%s)
rm -rf "$cache"
mkdir -p "$cache/src" "$prefix/lib" "$prefix/include"
jobs=$(nproc)

fetch() {  # fetch PACKAGE: unpacks its Debian source, prints the folder
  local pkg=$1
  (cd "$cache/src" && apt-get source -q "$pkg" >"$pkg.log" 2>&1) || {
    cat "$cache/src/$pkg.log" >&2
    return 1
  }
  local version
  version=$(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -V | tail -1)
  version=${version#*:}
  version=${version%-*}
  local dir
  dir=$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-[0-9]*" | head -1)
  [ -n "$dir" ] || { log "no folder for $pkg $version"; return 1; }
  echo "$dir"
}

cmake_lib() {  # cmake_lib SOURCE_DIR NAME [CMAKE OPTIONS]: static, into the prefix
  local src=$1 name=$2
  shift 2
  log "building $name"
  emcmake cmake -S "$src" -B "$cache/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" \
    >"$cache/$name.configure.log" 2>&1 || { tail -40 "$cache/$name.configure.log" >&2; return 1; }
  cmake --build "$cache/build/$name" -j "$jobs" >"$cache/$name.build.log" 2>&1 ||
    { tail -40 "$cache/$name.build.log" >&2; return 1; }
  cmake --install "$cache/build/$name" >"$cache/$name.install.log" 2>&1 ||
    { tail -40 "$cache/$name.install.log" >&2; return 1; }
}

sdl=$(fetch libsdl2)
mixer=$(fetch libsdl2-mixer)
freetype=$(fetch freetype)
ttf=$(fetch libsdl2-ttf)
squish=$(fetch libsquish)

cmake_lib "$sdl" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
  -DSDL_THREADS=OFF
# OGG through the mixer's own stb_vorbis: no libogg or libvorbis. WAV is
# built in; the formats the game never plays are left out.
cmake_lib "$mixer" sdl2_mixer -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF
# The fonts are plain TrueType: no zlib, bzip2, PNG, HarfBuzz or Brotli.
cmake_lib "$freetype" freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib "$ttf" sdl2_ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_FREETYPE=ON -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"

# libsquish is a few files: compiled here, without SSE or OpenMP.
log "building libsquish"
mkdir -p "$cache/build/squish"
for f in "$squish"/*.cpp; do
  em++ -O2 -DSQUISH_USE_SSE=0 -DSQUISH_USE_OPENMP=0 -c "$f" \
    -o "$cache/build/squish/$(basename "$f" .cpp).o"
done
emar rcs "$prefix/lib/libsquish.a" "$cache/build/squish"/*.o
cp "$squish/squish.h" "$prefix/include/"

echo "$key" >"$cache/stamp"
log "built in $(($(date +%s) - start)) s: $prefix"
echo "$prefix"
