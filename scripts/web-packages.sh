#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the web player's tests and benchmark need: node and the
# browsers from Debian, and the npm packages of tests/web/package-lock.json.
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
. "$ROOT/scripts/common.sh"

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
