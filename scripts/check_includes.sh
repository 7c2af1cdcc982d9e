#!/usr/bin/env bash
# The layers and the platform line, kept by a check.
#
# Layers: each folder includes only its own headers and those of the folders
# below it, so that no two folders reach each other and the tree reads from the
# ground up. base/platform/ is the lowest floor: it includes nothing of ours
# outside itself.
#
# The platform line: the game's own code never includes SDL (only the
# platform/ folders and the music module do), and the deterministic code
# (gameplay, replay, screens) never reaches into a platform/ header; the file
# access of base/platform/files.h and the keeping of saved files of
# base/platform/storage.h are there for it.
#
# Tests and benchmarks drive every layer directly and are not held to either.
# Usage: check_includes.sh [source root]; lists every breach and fails on any.
set -uo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
root=${1:-$scripts/..}
cd "$root" || exit 2

source "$scripts/layers.sh"

status=0
breach() {
  echo "$1: $2"
  status=1
}

# A path with every "." and ".." worked out; a path that climbs out of the
# tree keeps its leading "..".
normalise() {
  local part out=()
  local IFS=/
  for part in $1; do
    case $part in
      "" | .) ;;
      ..) if ((${#out[@]})) && [[ ${out[-1]} != .. ]]; then unset 'out[-1]'; else out+=(..); fi ;;
      *) out+=("$part") ;;
    esac
  done
  echo "${out[*]}"
}

# Every include of ours in a folder: "file:line:folder/rest-of-path", the path
# as the compiler finds it from the root however it is spelt: a quoted name
# beside the including file when one is there, else from the root, as <> and
# the build's -I do. An include that names neither a layer nor a folder of
# the tree is a system's.
our_includes() {
  local file line spelt path
  while IFS=: read -r file line spelt; do
    spelt=${spelt#*include}
    spelt=${spelt#"${spelt%%[\"<]*}"}
    path=${spelt:1}
    path=${path%%[\">]*}
    if [[ $spelt == \"* && -e $(dirname "$file")/$path ]]; then
      path=$(dirname "$file")/$path
    fi
    path=$(normalise "$path")
    if [[ $path == ../* ]]; then
      echo "$file:$line:$path"
    elif [[ $path == */* && (-n ${below[${path%%/*}]+set} || -d ${path%%/*}) ]]; then
      echo "$file:$line:$path"
    fi
  done < <(grep -rnE '^\s*#\s*include\s*["<][^">]+[">]' --include='*.h' --include='*.cpp' "$1" | sort -t: -k1,1 -k2,2n)
}

for folder in "${layer_order[@]}"; do
  [ -d "$folder" ] || continue
  allowed=" $folder ${below[$folder]} "
  while IFS=: read -r file line target; do
    [ -n "$file" ] || continue
    to=${target%%/*}
    if [[ $target == ../* ]]; then
      breach "$folder/ reaches out of the tree" "$file:$line: $target"
    elif [[ $file == base/platform/* && $target != base/platform/* ]]; then
      breach "base/platform/ above its floor" "$file:$line: $target"
    elif [[ $allowed != *" $to "* ]]; then
      breach "$folder/ reaches up or across to $to/" "$file:$line: $target"
    fi
  done < <(our_includes "$folder")
done

for folder in "${layer_order[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r hit; do
    breach "SDL outside a platform folder" "$hit"
  done < <(grep -rnE '^\s*#\s*include\s*[<"](SDL2/)?SDL' --include='*.h' --include='*.cpp' "$folder" |
    grep -v -E '^[^:]*/platform/|^music_module/')
done

for folder in game replay screens; do
  [ -d "$folder" ] || continue
  while IFS=: read -r file line target; do
    [[ $target == */platform/* && $target != base/platform/files.h &&
    $target != base/platform/storage.h ]] || continue
    breach "platform header in $folder/" "$file:$line: $target"
  done < <(our_includes "$folder")
done

# A folder of code that no layer names is a folder the check cannot hold. The
# Debian package builds in obj-<architecture>/ inside the tree.
for folder in */; do
  folder=${folder%/}
  case $folder in bench | build* | dist | docs | obj-* | scripts | tests) continue ;; esac
  [ -n "$(find "$folder" -name '*.cpp' -o -name '*.h' | head -1)" ] || continue
  [ -n "${below[$folder]+set}" ] || breach "a folder with no layer" "$folder/"
done
exit $status
