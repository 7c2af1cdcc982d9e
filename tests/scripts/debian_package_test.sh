#!/usr/bin/env bash
# The Debian package as Debian's tools build it from a clone of the commit
# checked out: once with its tests and once without, in two folders of
# different names and depths. The .debs must be the same bytes, lintian must
# find nothing to say, and hardening-check must pass on the program and the
# music module; and every package it build-depends on is one that ./run.sh or
# ./test.sh installs. The package is left in <package folder> for the test of
# the unpacked package.
# Usage: debian_package_test.sh <source root> <package folder>
set -uo pipefail
source_root=$(cd "$1" && pwd) || exit 2
packages=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Whatever the package's build needs, ./run.sh and ./test.sh install.
needed=$(sed -n '/^Build-Depends:/,/^[A-Z][A-Za-z-]*:/{/^Build-Depends:/p;/^ /p}' \
           "$source_root/debian/control" | sed 's/^Build-Depends://' | tr ',' '\n' |
         sed 's/[(<\[].*//' | tr -d ' ' | grep -v '^$')
listed=" $(source "$source_root/scripts/setup.sh" &&
           echo "${VINDREL_PACKAGES[*]} ${VINDREL_TEST_PACKAGES[*]}") "
for package in $needed; do
  [ "$package" = debhelper-compat ] && package=debhelper
  [[ $listed == *" $package "* ]] || fail "Build-Depends $package is in no list of scripts/setup.sh"
done

commit=$(git -C "$source_root" rev-parse HEAD) || exit 2
echo "building the package of $commit twice"
builds=("$scratch/a" "$scratch/another-build/of-the-same")
options=("parallel=$(nproc)" "nocheck parallel=$(nproc)")
for i in 0 1; do
  where=${builds[$i]}
  mkdir -p "$where"
  git clone -q --shared "$source_root" "$where/vindrel" &&
    git -C "$where/vindrel" checkout -q --detach "$commit" || exit 2
  if ! (cd "$where/vindrel" && DEB_BUILD_OPTIONS=${options[$i]} \
        dpkg-buildpackage -us -uc -b) >"$where/build.log" 2>&1; then
    tail -40 "$where/build.log"
    fail "dpkg-buildpackage ($where, ${options[$i]})"
  fi
done
[ "$failures" -eq 0 ] || exit 1

first=${builds[0]}
second=${builds[1]}
debs=$(cd "$first" && ls ./*.deb)
[ -n "$debs" ] || { echo "FAIL: no .deb was built"; exit 1; }
for deb in $debs; do
  if ! cmp -s "$first/$deb" "$second/$deb"; then
    fail "$deb differs between the two builds"
    diff <(dpkg-deb -c "$first/$deb") <(dpkg-deb -c "$second/$deb") | head -20
    for member in control.tar.xz data.tar.xz; do
      cmp <(cd "$first" && ar p "$deb" "$member") <(cd "$second" && ar p "$deb" "$member") ||
        echo "  in $member"
    done
  fi
done

# Every tag lintian can give, pedantic and experimental ones included, counts;
# the package overrides none.
tags=$(lintian -EvIL +pedantic --tag-display-limit 0 "$first"/vindrel_*.changes 2>&1 |
       grep -E '^[EWIPX]: ')
[ -z "$tags" ] || fail "lintian: $tags"

unpacked=$scratch/unpacked
dpkg-deb -x "$first"/vindrel_*_amd64.deb "$unpacked"
# Debian 12's glibc start files (crt1.o, crti.o) are built without control-flow
# protection, so the linker marks no program of this release for it even when
# all of its own code is compiled with it; forcing the mark would promise
# branch targets that _init lacks. Of the calls _FORTIFY_SOURCE can check, the
# music module makes only memcpy's, all from std::string with sizes known at run
# time alone, which it cannot check (lintian leaves memcpy out of its own
# list for that reason).
hardening-check --nocfprotection "$unpacked/usr/libexec/vindrel/vindrel" ||
  fail "hardening-check: the program"
hardening-check --nocfprotection --nofortify "$unpacked/usr/libexec/vindrel/libvox.so" ||
  fail "hardening-check: the music module"

mkdir -p "$packages"
rm -f "$packages"/*.deb
cp "$first"/*.deb "$packages"/

[ "$failures" -eq 0 ] && echo "Debian package: all checks pass"
exit $((failures > 0))
