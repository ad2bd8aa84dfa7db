#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The web player's tests: its rules in node, and its pages in Debian's
# Chromium and Firefox ESR, headless. Installs what they need: the Debian
# packages, and the npm packages of tests/web/package-lock.json.
#   scripts/web-tests.sh [BUILD_DIR]
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
. "$ROOT/scripts/common.sh"
BUILD="${1:-$ROOT/build}"

packages="$WEB_TEST_PACKAGES"
# A node from elsewhere brings its own npm, which Debian's would conflict with.
command -v npm >/dev/null 2>&1 || packages="$packages npm"
# shellcheck disable=SC2086
"$ROOT/scripts/install-packages.sh" $packages

cd "$ROOT/tests/web"
# Installed again only when the lock file has changed.
if ! cmp -s package-lock.json node_modules/.installed-lock 2>/dev/null; then
    npm ci --no-audit --no-fund --loglevel=error
    cp package-lock.json node_modules/.installed-lock
fi
export WILDRIX_BUILD="$BUILD"
exec node --test ./*.test.js
