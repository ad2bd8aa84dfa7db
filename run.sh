#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the quiz and starts it: on the demo catalogue, or in FOLDER, which
# holds a huftiere.dat and its pics/.
#   ./run.sh [FOLDER]
set -eu
ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$ROOT/scripts/common.sh"

folder="${1:-}"
if [ -n "$folder" ]; then
    folder="$(cd "$folder" && pwd)"
fi
# shellcheck disable=SC2086
"$ROOT/scripts/install-packages.sh" $BUILD_PACKAGES
build "$ROOT/build" -- wildrix wildrix-katalog wildrix-editor
if [ -z "$folder" ]; then
    "$ROOT/scripts/make-demo.sh" "$ROOT/build"
    folder="$ROOT/build/demo"
fi
cd "$folder"
exec "$ROOT/build/app/wildrix"
