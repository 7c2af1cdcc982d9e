#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
vindrel_install "${VINDREL_PACKAGES[@]}"
vindrel_build build -DVINDREL_TESTS=OFF -DVINDREL_BENCH=OFF
cd build/game
exec ./vindrel
