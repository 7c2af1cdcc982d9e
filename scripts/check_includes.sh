#!/usr/bin/env bash
# The platform line, kept by a check: the game's own code never includes SDL
# (only the platform/ folders and the music module do), and the gameplay and
# screen code never reach into a subsystem's platform/ header (the file access
# of base/platform/files.h is there for them). Tests and benchmarks drive
# the platform layer directly and are not held to it.
# Usage: check_includes.sh [source root]; lists every breach and fails on any.
set -uo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2
code_folders=(base app graphics input sound game screens replay tools)
status=0
for folder in "${code_folders[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r hit; do
    echo "SDL outside a platform folder: $hit"
    status=1
  done < <(grep -rnE '^\s*#\s*include\s*[<"](SDL2/)?SDL' --include='*.h' --include='*.cpp' "$folder" |
    grep -v -E '^[^:]*/platform/')
done
for folder in game screens; do
  [ -d "$folder" ] || continue
  while IFS= read -r hit; do
    echo "platform header in $folder/: $hit"
    status=1
  done < <(grep -rnE '^\s*#\s*include\s*"[^"]+/platform/' --include='*.h' --include='*.cpp' "$folder" |
    grep -v -F '"base/platform/files.h"')
done
exit $status
