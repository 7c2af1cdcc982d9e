#!/usr/bin/env bash
# The shell side of ./run.sh and ./test.sh: a build folder that run.sh set up
# without tests gets them back at test.sh's configure, a test run that finds no
# test fails, and a missing package without root or sudo says what to install.
# Usage: setup_test.sh <source root>
set -uo pipefail
cd "$1" || exit 2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source scripts/setup.sh
set +e  # setup.sh stops at the first failure; here failures are what is looked for
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

vindrel_configure "$scratch/build" -DVINDREL_TESTS=OFF -DVINDREL_BENCH=OFF
vindrel_configure "$scratch/build"
grep -qx 'VINDREL_TESTS:BOOL=ON' "$scratch/build/CMakeCache.txt" ||
  fail "the tests stay off after run.sh's configure"

# A fresh folder: one configured with tests before keeps their stale list.
vindrel_configure "$scratch/untested" -DVINDREL_TESTS=OFF -DVINDREL_BENCH=OFF
vindrel_ctest "$scratch/untested" >"$scratch/ctest.log" 2>&1 && fail "a test run without tests passed"

# Not root and no sudo: only the tools the function needs, and an id of 1000.
mkdir "$scratch/bin"
printf '#!/bin/sh\necho 1000\n' >"$scratch/bin/id"
chmod +x "$scratch/bin/id"
for tool in dpkg-query grep; do ln -s "$(command -v "$tool")" "$scratch/bin/$tool"; done
output=$(PATH="$scratch/bin" vindrel_install vindrel-no-such-package 2>&1)
status=$?
[ "$status" -ne 0 ] || fail "a missing package without sudo passed"
grep -q "apt-get install vindrel-no-such-package" <<<"$output" ||
  fail "nothing says what to install: $output"

[ "$failures" -eq 0 ] && echo "setup script: all cases pass"
exit $((failures > 0))
