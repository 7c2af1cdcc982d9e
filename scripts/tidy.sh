#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over the game's own sources,
# using the compile commands of a configured build folder (default build/).
# Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
run-clang-tidy-14 -p "$build" -quiet -j "$(nproc)" \
  "$PWD/(app|graphics|input|sound|music_module|game|screens|asset_generator|base|replay)/" >"$build/tidy.log" 2>&1 || {
  grep -E "(warning|error):" "$build/tidy.log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u
  echo "clang-tidy found the problems above (full output in $build/tidy.log)"
  exit 1
}
