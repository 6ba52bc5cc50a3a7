#!/bin/sh
# The web tests from a clean tree: builds the web target, installs the one
# npm package the tests use (playwright-core, from package-lock.json) and
# drives the page in headless Chromium.
#   tests/web/run.sh SOURCE_DIR BUILD_DIR                          the page test
#   tests/web/run.sh SOURCE_DIR BUILD_DIR conformance RECORDER     the page beside the recorder
#   tests/web/run.sh SOURCE_DIR BUILD_DIR app RECORDER             the page as an app
set -eu
src=$(cd "$1" && pwd)
build=$2
mode=${3:-page}

command -v em-config >/dev/null 2>&1 || {
  echo "web test: emscripten is missing (apt-get install emscripten, or make deps-test)" >&2; exit 1; }
cmake -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$src/cmake/emscripten.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DMENU3D_WERROR=ON -DMENU3D_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null

cd "$src/tests/web"
npm ci --no-audit --no-fund --loglevel=error
site=$build/site
case $mode in
  conformance) exec node conformance.js "$site" "$4" "$build/conformance" ;;
  app) exec node app_test.js "$site" "$4" "$build/app-test" ;;
esac
exec node web_test.js "$site" "$build/web-test"
