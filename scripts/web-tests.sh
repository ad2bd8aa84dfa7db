#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The web player's tests: its rules in node, and its pages in Debian's
# Chromium and Firefox ESR, headless, after installing what they need.
#   scripts/web-tests.sh [BUILD_DIR]
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/web-packages.sh"
cd "$ROOT/tests/web"
WILDRIX_BUILD="${1:-$ROOT/build}" exec node --test ./*.test.js
