#!/usr/bin/env bash
# ctest's entry to the browser test: browser_test.sh SOURCE_DIR BUILD_DIR WEB_BUILD_DIR
# Skipped (77) when the browser build or its driver is not there: `./dev web` (and `./dev test`,
# which runs it first) makes both.
set -euo pipefail
src=$1 build=$2 web=$3
if [ "${DRESSUP_WEB_TEST:-}" != 1 ]; then
  echo "web: the browser test runs with ./dev test-web (DRESSUP_WEB_TEST=1)"
  exit 77
fi
if [ ! -f "$web/index.html" ]; then
  echo "web: no browser build in $web (./dev web makes it)"
  exit 77
fi
version=$(sed -n 's/^puppeteer_version=//p' "$src/dev")
modules=${WEB_DEPS_ROOT:-/var/cache/dressup-web-deps}/node-puppeteer-core-$version/node_modules
if [ ! -d "$modules/puppeteer-core" ]; then
  echo "web: puppeteer-core $version is not installed in $modules (./dev web installs it)"
  exit 77
fi
exec env NODE_PATH="$modules" node "$src/tests/web/browser.cjs" --web "$web" --native "$build" --source "$src" \
  --out "$build/web-test"
