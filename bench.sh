#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks in Release, runs them and prints every figure and
# every target with its measured ratio, its spread and whether it holds.
# Exits 1 when a target does not hold or a benchmark fails to run, 0
# otherwise.
set -eu
ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$ROOT/scripts/common.sh"

# shellcheck disable=SC2086
"$ROOT/scripts/install-packages.sh" $BUILD_PACKAGES $TEST_PACKAGES
build "$ROOT/build" -DWILDRIX_TESTS=ON -- picture_bench picture_import_bench progressive_photo_bench answer_list_bench startup_bench editor_bench editor_scale_bench picture_check_bench quiz_file_bench photo_batch_bench paste_bench handout_bench credit_bench wildrix-katalog
export QT_QPA_PLATFORM=offscreen

BENCH="$ROOT/build/bench"
mkdir -p "$BENCH/demo"
"$ROOT/build/katalog/wildrix-katalog" erstelle "$ROOT/demo/huftiere.txt" "$BENCH/demo/huftiere.dat" >/dev/null

# Each target's two sides run in pairs, side by side (bench/paired_ratio.h),
# and the median of the pairs' ratios is held to its limit. A program still
# written for Google Benchmark gets its repetitions, interleaved at random,
# from these options; the others ignore them.
REPEAT="--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true"
REPEAT="$REPEAT --benchmark_display_aggregates_only=true --benchmark_color=false"

: > "$BENCH/targets.txt"
: > "$BENCH/failed.txt"
for run in "picture_bench" "answer_list_bench" "startup_bench $BENCH/demo" "picture_import_bench" "progressive_photo_bench" "editor_bench" "editor_scale_bench" "picture_check_bench" "quiz_file_bench" "photo_batch_bench" "paste_bench" "handout_bench" "credit_bench"; do
    echo "== $run"
    # A program's exit status is the number of its targets that do not hold.
    # shellcheck disable=SC2086
    { "$BENCH"/$run $REPEAT 2>&1 || echo "$run: exit status $?" >> "$BENCH/failed.txt"; } |
        tee "$BENCH/last.txt"
    grep '^TARGET' "$BENCH/last.txt" >> "$BENCH/targets.txt" || true
done
# The web page in Chromium: the page of 1,000 animals against a plain page.
echo "== web_page_bench"
"$ROOT/scripts/web-packages.sh"
{ node "$ROOT/bench/web_page_bench.js" "$ROOT/build" 2>&1 || echo "web_page_bench: exit status $?" >> "$BENCH/failed.txt"; } |
    tee "$BENCH/last.txt"
grep '^TARGET' "$BENCH/last.txt" >> "$BENCH/targets.txt" || true
echo
echo "== Targets"
sed 's/^TARGET //' "$BENCH/targets.txt"
if [ -s "$BENCH/failed.txt" ]; then
    echo
    cat "$BENCH/failed.txt"
    exit 1
fi
