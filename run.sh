#!/bin/sh
# Builds the quiz and starts it in the current folder, which holds
# huftiere.dat and pics/.
set -eu
ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$ROOT/scripts/common.sh"

# shellcheck disable=SC2086
"$ROOT/scripts/install-packages.sh" $BUILD_PACKAGES
build "$ROOT/build" -- wildrix
exec "$ROOT/build/app/wildrix"
