#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything and runs every test: the Release suite in build/, then
# the same suite with AddressSanitizer and UndefinedBehaviorSanitizer, and
# the fuzzers' corpora, in build-sanitize/, and checks the .deb in a tree of
# its own. Fails when any test or check fails.
set -eu
ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$ROOT/scripts/common.sh"

# shellcheck disable=SC2086
"$ROOT/scripts/install-packages.sh" $BUILD_PACKAGES $TEST_PACKAGES $SANITIZER_PACKAGES
# The window tests need no display.
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

echo "== Release build and tests"
build "$ROOT/build" -DWILDRIX_TESTS=ON
(cd "$ROOT/build" && ctest --output-on-failure --parallel "$(nproc)")

echo "== Sanitizer build and tests"
build_sanitized "$ROOT/build-sanitize"
(cd "$ROOT/build-sanitize" && ctest --output-on-failure --parallel "$(nproc)")

echo "== Package check"
"$ROOT/scripts/check-package.sh"
