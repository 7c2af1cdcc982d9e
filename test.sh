#!/usr/bin/env bash
# Installs what is missing, builds the game and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
vindrel_install "${VINDREL_PACKAGES[@]}" "${VINDREL_TEST_PACKAGES[@]}"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

echo "== build"
vindrel_build build -DVINDREL_WERROR=$werror

echo "== unit and scenario tests"
ctest --test-dir build --output-on-failure -j "$(nproc)"
