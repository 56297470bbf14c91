#!/usr/bin/env bash
# ctest's entry to the browser test: browser_test.sh SOURCE_DIR BUILD_DIR WEB_BUILD_DIR
# Runs when asked (DRESSUP_WEB_TEST=1, as `./dev test` and `./dev test-web` do once they have made
# the browser build, Chromium and the driver); then anything missing is a failure, not a skip.
# A plain ctest skips it (77).
set -euo pipefail
src=$1 build=$2 web=$3
if [ "${DRESSUP_WEB_TEST:-}" != 1 ]; then
  echo "web: the browser test runs with ./dev test or ./dev test-web (DRESSUP_WEB_TEST=1)"
  exit 77
fi
version=$(sed -n 's/^puppeteer_version=//p' "$src/dev")
modules=${WEB_DEPS_ROOT:-/var/cache/dressup-web-deps}/node-puppeteer-core-$version/node_modules
missing=""
[ -f "$web/index.html" ] || missing="the browser build in $web"
[ -x /usr/bin/chromium ] || missing="Chromium (/usr/bin/chromium)"
[ -d "$modules/puppeteer-core" ] || missing="puppeteer-core $version in $modules"
if [ -n "$missing" ]; then
  echo "web: no $missing (./dev web makes it)" >&2
  exit 1
fi
# The two run side by side (each its own browser, profile and server; they mostly wait on pages),
# each into its own log and folder (the play test empties web-test/ as it starts), shown whole one
# after the other.
env NODE_PATH="$modules" node "$src/tests/web/browser.cjs" --web "$web" --native "$build" --source "$src" \
  --out "$build/web-test" >"$build/web-browser.log" 2>&1 &
play=$!
# Served as a phone meets it: precompressed, throttled, installed, offline, over HTTPS.
env NODE_PATH="$modules" node "$src/tests/web/load.cjs" --web "$web" --source "$src" --out "$build/web-load" \
  >"$build/web-load.log" 2>&1 &
load=$!
rc=0
wait $play || rc=1
wait $load || rc=1
cat "$build/web-browser.log" "$build/web-load.log"
exit $rc
