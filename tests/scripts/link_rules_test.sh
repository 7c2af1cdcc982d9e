#!/usr/bin/env bash
# check_links.sh finds a library that takes from a folder above its own, and
# lets one that takes from below pass: two libraries built from
# tests/fixtures/link_rules, laid out as a build folder lays them out.
# Usage: link_rules_test.sh <source root> <C++ compiler>
set -uo pipefail
root=$1
compiler=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for folder in game screens; do
  mkdir -p "$scratch/src/$folder"
  for source in "$root/tests/fixtures/link_rules/$folder"/*.cpp; do
    "$compiler" -c "$source" -o "$scratch/src/$folder/$(basename "$source" .cpp).o" || exit 2
  done
  ar rcs "$scratch/src/$folder/libvindrel_$folder.a" "$scratch/src/$folder"/*.o || exit 2
done
said=$("$root/scripts/check_links.sh" "$scratch")
status=$?
echo "$said"
failures=0
[ $status -eq 1 ] || { echo "FAIL: the check ended with $status, not 1"; failures=1; }
grep -q "^game/libvindrel_game.a takes from screens/libvindrel_screens.a: TitleChoice()" <<<"$said" ||
  { echo "FAIL: the play rules' call into a screen was not named"; failures=1; }
grep -q "^screens/" <<<"$said" && { echo "FAIL: a screen's call into the play rules was taken for a breach"; failures=1; }
exit $failures
