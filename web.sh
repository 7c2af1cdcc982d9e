#!/usr/bin/env bash
# Builds the game for the browser and serves it on this machine:
#
#   ./web.sh [PORT]      (default 8000), then open http://127.0.0.1:PORT/
#
# Installs what is missing (emscripten among it), builds the desktop game's
# images, sounds and music, builds the browser's libraries once from Debian's
# source packages (scripts/web_libs.sh: about five minutes the first time; it
# adds a deb-src entry to apt's sources where there is none), builds the page
# into build-web/web/ and serves that folder on 127.0.0.1 only, until Ctrl+C
# (web/serve.py: compressed files where the browser takes them).
set -euo pipefail
cd "$(dirname "$0")"
port=${1:-8000}
source scripts/setup.sh
vindrel_install "${VINDREL_PACKAGES[@]}" "${VINDREL_WEB_PACKAGES[@]}"
vindrel_configure build -DVINDREL_TESTS=OFF -DVINDREL_BENCH=OFF
vindrel_web_build build-web
exec python3 web/serve.py build-web/web "$port"
