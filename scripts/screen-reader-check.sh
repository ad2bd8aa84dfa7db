#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the quiz and works the editor with the keyboard alone under the Orca
# screen reader, in a headless desktop session of its own, and checks what
# Orca spoke. Where Orca cannot start here (another Orca of this user runs,
# packages or the accessibility bus are missing) it says so and passes.
#   screen-reader-check.sh [BUILD_DIR]       (the build of ./test.sh)
set -u
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
# shellcheck source=scripts/common.sh
. "$ROOT/scripts/common.sh"
# shellcheck source=scripts/screen-reader-session.sh
. "$ROOT/scripts/screen-reader-session.sh"

skip() {
    echo "SKIPPED the screen-reader check: $1"
    exit 0
}

# shellcheck disable=SC2086
"$ROOT/scripts/install-packages.sh" $SCREEN_READER_PACKAGES >/dev/null ||
    skip "its packages could not be installed ($SCREEN_READER_PACKAGES)"

WORK="$(mktemp -d)"
trap 'sr_stop; rm -rf "$WORK"' EXIT
trap 'exit 1' INT TERM

# Three animals of level 2, each with a picture.
QUIZ="$WORK/quiz"
mkdir -p "$QUIZ"
# Hausrind alone is in level 3.
printf 'Hausrind\tRind\t1234\nDromedar\tKamel\t124\nSteppenzebra\tZebra\t124\n' > "$WORK/huftiere.txt"
rsvg-convert -w 200 -h 200 "$ROOT/packaging/wildrix.svg" -o "$WORK/bild.png"
(cd "$QUIZ" && "$BUILD/katalog/wildrix-katalog" erstelle "$WORK/huftiere.txt" huftiere.dat >/dev/null &&
    for name in Hausrind Dromedar Steppenzebra; do
        "$BUILD/katalog/wildrix-katalog" bild "$WORK/bild.png" "$name" >/dev/null || exit 1
    done) || { echo "FAILED  the quiz's catalogue could not be made"; exit 1; }

sr_start "$WORK/session" > "$WORK/why" || skip "$(cat "$WORK/why")"
echo "Orca $(orca --version 2>/dev/null | sed 's/^[Oo]rca //') speaks on $DISPLAY"

# "Rind" stays chosen: it is never the right name of a wrong answer.
verdict='Diese Antwort ist (richtig!|falsch! Richtig: (Kamel|Zebra)\.)'

echo "== The quiz, one player"
sr_program "$QUIZ" "$BUILD/app/wildrix"
sr_expect "the window opens on its main button" 'Start' 15
sr_keys Return
sr_expect "the question number" 'QUIZ: Huftier 1 / 3'
sr_keys Tab
sr_expect "the answer list takes the focus" 'Antwortliste'
sr_keys Down
sr_expect "an arrow speaks the chosen answer" "^'Kamel\\.?'"
sr_keys Down
sr_expect "the next arrow speaks the next answer" "^'Rind\\.?'"
sr_keys Return
sr_expect "the verdict, the right name and the score" "$verdict Spieler 1: (0|100) %"
for question in 2 3; do
    sr_keys Return
    sr_expect "question $question" "QUIZ: Huftier $question / 3"
    sr_keys Return
    sr_expect "its verdict and the score" "$verdict Spieler 1: [0-9]+ %"
done
sr_expect "the end box" 'Ende dieses Quizes'
sr_expect "the end box's text" 'neuer Quiz gestartet werden'
sr_keys Return

echo "== Two players"
verdict='Diese Antwort ist (richtig!|falsch! Richtig: (Kamel|Rind|Zebra)\.)'
# Einstellungen > Spieler > 2 Spieler, then Datei > Neuer Quiz.
sr_keys F10 Right Right Down Return
sr_keys F10 Down Return
sr_keys Return
sr_expect "the question says whose turn it is" 'QUIZ: Huftier 1 / 2, An der Reihe: Spieler 1'
sr_keys Return
sr_expect "the verdict and the first player's score" "$verdict Spieler 1: (0|100) %"
sr_keys Return
sr_expect "then it is the second player's turn" 'QUIZ: Huftier 2 / 2, An der Reihe: Spieler 2'
sr_keys Return
sr_expect "both scores" "Spieler 1: (0|100) %, Spieler 2: (0|100) %"
sr_keys Return

echo "== The slideshow"
sr_keys F10 Down Down Return
sr_expect "the first slide's name" 'DIASHOW: Huftier 1 / 3, Rind'
sr_expect "the second slide's name" 'DIASHOW: Huftier 2 / 3, Kamel'
sr_expect "the third slide's name" 'DIASHOW: Huftier 3 / 3, Zebra'
sr_expect "the end of the show" 'Alle Huftierbilder \(für diesen Level\) wurden angezeigt'
sr_keys Return
sr_end_program

echo "== The editor"
cp -r "$QUIZ" "$WORK/editor"
sr_program "$WORK/editor" "$BUILD/editor/wildrix-editor" "$WORK/editor"
sr_expect "the table has the focus" 'Hausrind' 15
sr_keys Right F2
sr_expect "an opened cell editor says its cell and text" 'Kurzname von „Hausrind“: Rind'
sr_keys Escape Left
# From the name to the level-3 cell of Hausrind, the only animal of level 3.
sr_keys Right Right Right Right space
sr_expect "a new problem" 'Neues Problem: Level 3 hat keine Huftiere'
sr_keys ctrl+z
sr_expect "what an undo undid" 'Rückgängig gemacht: Level 3 für „Hausrind“ aus'
sr_keys ctrl+s
sr_expect "the save" 'Gespeichert in „.*editor“'
sr_keys space
sr_expect "the problem again" 'Neues Problem: Level 3 hat keine Huftiere'
# The splitter's handle, then the problems.
sr_keys Tab Tab
sr_expect "the problem under the cursor when the list takes the focus" 'Level 3 hat keine Huftiere'
sr_keys ctrl+z alt+d
sr_keys w
sr_expect "the file dialog" 'Als Quiz-Datei weitergeben'
# The name it proposes: a path typed makes the dialog list folders that flood
# Orca's queue, and Orca drops what comes while it is flooded.
sr_keys Return
sr_expect "the quiz file written" 'Als Quiz-Datei „.*editor\.wildrix“ weitergegeben'
# The guide's heading and its first step, as its text has them.
heading="$(sed -n 's|.*<h3>\([^<]*\)</h3>.*|\1|p' "$ROOT/editor/window/help_texts.cpp" | head -n 1)"
step="$(sed -n 's|.*<li><b>\([^<:]*\).*|\1|p' "$ROOT/editor/window/help_texts.cpp" | head -n 1)"
sr_keys F1
sr_expect "the guide from its top" "^'$heading"
sr_keys Down
sr_expect "the guide's next line, with an arrow" "^'$step"
sr_keys Escape
sr_end_program
[ -f "$WORK/editor.wildrix" ] || { echo "FAILED  the quiz file was not written"; SR_FAILURES=$((SR_FAILURES + 1)); }

if [ "$SR_FAILURES" -gt 0 ]; then
    echo "The screen-reader check failed $SR_FAILURES time(s); Orca's log: $SR_DIR/orca.debug"
    trap 'sr_stop' EXIT
    exit 1
fi
echo "The screen-reader check passed."
