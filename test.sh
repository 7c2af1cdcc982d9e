#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds the game, runs
# clang-tidy and every test: unit and scenario tests, the real-window tests
# under Xvfb, the Debian package built twice and looked at, the same tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the own drawer's tests on its scalar kernels, the
# browser build in a real browser, and a short fuzz pass.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
vindrel_install "${VINDREL_PACKAGES[@]}" "${VINDREL_TEST_PACKAGES[@]}"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

echo "== format"
scripts/format_check.sh

echo "== build"
vindrel_build build -DVINDREL_WERROR=$werror -DVINDREL_PACKAGE_TESTS=ON

echo "== clang-tidy"
scripts/tidy.sh build

# The real-window tests need an X server; one without a screen will do, on the
# first free display of VINDREL_X_DISPLAYS (FIRST-LAST; the tests' own servers
# take theirs from the same range when it is set). -noreset: by default the
# server resets whenever its last client leaves, and a game that connects in
# that moment loses its window.
displays=${VINDREL_X_DISPLAYS:-90-120}
if ! [[ $displays =~ ^([0-9]+)-([0-9]+)$ ]] || ((BASH_REMATCH[1] > BASH_REMATCH[2])); then
  echo "VINDREL_X_DISPLAYS=$displays is no range of display numbers such as 90-120" >&2
  exit 2
fi
xvfb_pid=""
xvfb_said=$(mktemp)
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -f "$xvfb_said"
}
trap cleanup EXIT
for display in $(seq "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"); do
  [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] && continue
  # Xvfb writes its number once it listens; one that another run took in the
  # meantime ends it at once, and the next number is tried.
  : >"$xvfb_said"
  Xvfb ":$display" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$xvfb_said" >/dev/null 2>&1 &
  xvfb_pid=$!
  while kill -0 "$xvfb_pid" 2>/dev/null && ! [ -s "$xvfb_said" ]; do sleep 0.1; done
  if [ -s "$xvfb_said" ]; then
    export DISPLAY=":$display"
    break
  fi
  xvfb_pid=""
done
[ -n "$xvfb_pid" ] || echo "no free X display in $displays for the real-window tests" >&2

echo "== unit, scenario and real-window tests"
vindrel_ctest build

echo "== the same tests under the sanitizers"
vindrel_build build-asan -DVINDREL_SANITIZE=ON -DVINDREL_BENCH=OFF -DVINDREL_WERROR=$werror
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" ASAN_OPTIONS=detect_leaks=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  vindrel_ctest build-asan -LE e2e

echo "== the own drawer's tests on its scalar kernels"
vindrel_configure build-scalar -DVINDREL_SCALAR_DRAWER=ON -DVINDREL_BENCH=OFF -DVINDREL_WERROR=$werror
cmake --build build-scalar --target test_drawer -j "$(nproc)"
build-scalar/tests/test_drawer

echo "== the browser build in Debian's chromium and Firefox ESR"
# The libraries are built once into build/web-libs and kept there.
vindrel_web_build build-web -DVINDREL_WERROR=$werror
# Firefox ESR is driven by puppeteer-core, pinned by its lock file; without
# npm it comes from Debian's nodejs and npm (a machine whose Node.js came
# from elsewhere keeps its own).
command -v npm >/dev/null || vindrel_install nodejs npm
(cd tests/web/firefox && npm ci --loglevel=error --no-audit --no-fund >/dev/null)
VINDREL_WEB_DIR=$PWD/build-web/web VINDREL_GAME_DIR=$PWD/build/game \
  /usr/bin/python3 -m unittest discover -s tests/web -v

if [ -x scripts/fuzz.sh ]; then
  echo "== short fuzz pass"
  scripts/fuzz.sh 30
fi
