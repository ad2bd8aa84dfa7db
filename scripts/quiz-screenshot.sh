#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# quiz-screenshot.sh [PNG]: the quiz on the demo catalogue during a question,
# photographed under Xvfb (by default docs/quiz.png, which the AppStream
# metadata shows).
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
. "$ROOT/scripts/common.sh"

out="${1:-$ROOT/docs/quiz.png}"
# shellcheck disable=SC2086
"$ROOT/scripts/install-packages.sh" $BUILD_PACKAGES xvfb xauth xdotool imagemagick
build "$ROOT/build" -- wildrix wildrix-katalog
"$ROOT/scripts/make-demo.sh" "$ROOT/build"
mkdir -p "$(dirname "$out")"
export QT_QPA_PLATFORM=xcb
cd "$ROOT/build/demo"
# Return presses "Start", which shows the first question's picture.
xvfb-run -a -s "-screen 0 1280x900x24" sh -c '
    "$1" &
    quiz=$!
    window="$(xdotool search --sync --onlyvisible --name "^Wildrix\$" | head -n 1)"
    sleep 1
    xdotool windowfocus --sync "$window" key Return
    sleep 1
    import -window "$window" -strip "$2"
    kill "$quiz"
' sh "$ROOT/build/app/wildrix" "$out"
echo "$out"
