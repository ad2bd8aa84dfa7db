#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the screenshots that the AppStream metadata names, under Xvfb, into
# packaging/screenshots/: the quiz on the demo catalogue during a question,
# and the catalogue editor on the demo when it is built.
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
. "$ROOT/scripts/common.sh"

if [ "${1:-}" != "--inside" ]; then
    # shellcheck disable=SC2086
    "$ROOT/scripts/install-packages.sh" $BUILD_PACKAGES xvfb xauth xdotool imagemagick
    build "$ROOT/build" -- package-contents
    "$ROOT/scripts/make-demo.sh" "$ROOT/build"
    exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" --inside
fi

OUT="$ROOT/packaging/screenshots"
mkdir -p "$OUT"
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8

# shot FILE TITLE KEYS PROGRAM [ARGUMENTS...]: starts PROGRAM, waits for its
# window named TITLE, types the space-separated KEYS into it and writes the
# window to FILE.
shot() {
    file="$1" title="$2" keys="$3"
    shift 3
    "$@" &
    pid=$!
    window="$(xdotool search --sync --onlyvisible --name "$title" | head -n 1)"
    sleep 1
    for key in $keys; do
        xdotool windowfocus --sync "$window" key "$key"
        sleep 0.5
    done
    import -window "$window" -strip "$file"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$file"
}

cd "$ROOT/build/demo"
# "Start" shows the first question's picture.
shot "$OUT/wildrix.png" '^Wildrix$' Return "$ROOT/build/app/wildrix"
if [ -x "$ROOT/build/editor/wildrix-editor" ]; then
    shot "$OUT/wildrix-editor.png" 'Wildrix' "" "$ROOT/build/editor/wildrix-editor" "$ROOT/build/demo"
fi
