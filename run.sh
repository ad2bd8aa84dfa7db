#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the quiz and starts it: on the demo catalogue, or in FOLDER, which
# holds a huftiere.dat and its pics/.
#   ./run.sh [FOLDER]
set -eu
ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$ROOT/scripts/common.sh"

case "${1:-}" in
    -h|--help)
        sed -n 's/^# \{0,1\}//; 3,5p' "$0"
        exit 0
        ;;
    -*)
        echo "run.sh: unbekannte Option „$1“; ./run.sh --help sagt, was geht." >&2
        exit 2
        ;;
esac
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
