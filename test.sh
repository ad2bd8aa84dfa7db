#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything and runs every test: the Release suite in build/, what
# the Orca screen reader speaks of the quiz and the editor (skipped with a
# line saying why where Orca cannot start), the web player's tests in node
# and in the browsers, then
# the same suite with AddressSanitizer and UndefinedBehaviorSanitizer, and
# the fuzzers' corpora, in build-sanitize/, and checks the .deb in a tree of
# its own. Fails when any test or check fails, and when our own code
# compiles with a warning (those of system headers, Qt's and GoogleTest's
# among them, do not count).
set -eu
ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$ROOT/scripts/common.sh"

# shellcheck disable=SC2086
"$ROOT/scripts/install-packages.sh" $BUILD_PACKAGES $TEST_PACKAGES $SANITIZER_PACKAGES
# The window tests need no display.
export QT_QPA_PLATFORM=offscreen
# A test that hangs fails after this long; the slowest take seconds, even
# with the sanitizers on two cores. A test that starts a program has a
# shorter limit of its own.
TEST_TIMEOUT=120
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

echo "== Release build and tests"
build "$ROOT/build" -DWILDRIX_TESTS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
(cd "$ROOT/build" && ctest --output-on-failure --timeout "$TEST_TIMEOUT" --parallel "${WILDRIX_JOBS:-$(nproc)}")

echo "== What the Orca screen reader speaks"
"$ROOT/scripts/screen-reader-check.sh" "$ROOT/build"

echo "== Web player tests"
"$ROOT/scripts/web-tests.sh" "$ROOT/build"

echo "== Sanitizer build and tests"
build_sanitized "$ROOT/build-sanitize" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
(cd "$ROOT/build-sanitize" && ctest --output-on-failure --timeout "$TEST_TIMEOUT" --parallel "${WILDRIX_JOBS:-$(nproc)}")

echo "== Package check"
"$ROOT/scripts/check-package.sh"
