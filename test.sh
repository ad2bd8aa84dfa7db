#!/bin/sh
# Builds everything and runs every test; fails when any test fails.
set -eu
ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$ROOT/scripts/common.sh"

# shellcheck disable=SC2086
"$ROOT/scripts/install-packages.sh" $BUILD_PACKAGES $TEST_PACKAGES
build "$ROOT/build" -DWILDRIX_TESTS=ON
# The window tests need no display.
export QT_QPA_PLATFORM=offscreen
cd "$ROOT/build"
ctest --output-on-failure --parallel "$(nproc)"
