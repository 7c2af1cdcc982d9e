#!/usr/bin/env bash
# The libraries keep to the layers as the includes do: whatever a library of
# ours takes from another of ours is defined in its own folder or in a folder
# below it (scripts/layers.sh), so no two libraries link each other. The
# includes alone cannot show it: a member function declared in a low header
# may be defined in a high folder.
# Usage: check_links.sh BUILD_DIR (the libraries are BUILD_DIR/src/<folder>/
# libvindrel_*.a); lists every breach and fails on any.
set -uo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
source "$scripts/layers.sh"
cd "$1/src" || exit 2
shopt -s nullglob
# Only the layers' folders: a build folder made before a folder was renamed or
# removed may still hold its old library, which no build links any more.
libraries=()
for library in */libvindrel_*.a; do
  folder=${library%%/*}
  if [ -n "${below[$folder]+set}" ]; then
    libraries+=("$library")
  else
    echo "passed over: $library (its folder is no layer; left from an older build?)"
  fi
done
if [ ${#libraries[@]} -eq 0 ]; then
  echo "no libraries under $1/src: build first"
  exit 2
fi
lists=$(mktemp -d)
trap 'rm -rf "$lists"' EXIT

# Strong definitions only: an inline function or a template stands weak in
# every library that uses it.
for library in "${libraries[@]}"; do
  name=${library//\//_}
  nm -g --defined-only "$library" | awk 'NF == 3 && $2 ~ /^[BDRT]$/ { print $3 }' |
    sort -u >"$lists/$name.defines"
  nm -u "$library" | awk '$1 == "U" { print $2 }' | sort -u >"$lists/$name.takes"
done

status=0
for library in "${libraries[@]}"; do
  folder=${library%%/*}
  allowed=" ${below[$folder]-} "
  for other in "${libraries[@]}"; do
    to=${other%%/*}
    [ "$to" = "$folder" ] && continue
    [[ $allowed == *" $to "* ]] && continue
    taken=$(comm -12 "$lists/${library//\//_}.takes" "$lists/${other//\//_}.defines")
    [ -n "$taken" ] || continue
    echo "$library takes from $other: $(head -3 <<<"$taken" | c++filt | paste -sd ';')"
    status=1
  done
done
exit $status
