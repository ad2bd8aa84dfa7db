#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# editor-screenshot.sh [PNG]: the catalogue editor on a copy of the demo,
# photographed under Xvfb for the README (by default docs/editor.png).
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
. "$ROOT/scripts/common.sh"

out="${1:-$ROOT/docs/editor.png}"
# shellcheck disable=SC2086
"$ROOT/scripts/install-packages.sh" $BUILD_PACKAGES xvfb xauth imagemagick
build "$ROOT/build" -- wildrix-katalog wildrix-editor
"$ROOT/scripts/make-demo.sh" "$ROOT/build"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$ROOT/build/demo" "$work/demo"
mkdir -p "$(dirname "$out")"
# A settings folder of its own, so that the user's recent folders stay out.
export XDG_CONFIG_HOME="$work/config"
export QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1060x700x24" sh -c '
    "$1" "$2" &
    editor=$!
    sleep 4
    import -window root "$3"
    kill "$editor"
' sh "$ROOT/build/editor/wildrix-editor" "$work/demo" "$out"
echo "$out"
