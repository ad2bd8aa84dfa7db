#!/bin/sh
# Builds the benchmarks in Release, runs them and prints every target with
# its measured ratio and whether it holds. Fails when a target does not hold.
set -eu
ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$ROOT/scripts/common.sh"

# shellcheck disable=SC2086
"$ROOT/scripts/install-packages.sh" $BUILD_PACKAGES $TEST_PACKAGES
build "$ROOT/build" -DWILDRIX_TESTS=ON -- picture_bench answer_list_bench startup_bench editor_bench wildrix-katalog
export QT_QPA_PLATFORM=offscreen

BENCH="$ROOT/build/bench"
mkdir -p "$BENCH/demo"
"$ROOT/build/katalog/wildrix-katalog" erstelle "$ROOT/demo/huftiere.txt" "$BENCH/demo/huftiere.dat" >/dev/null

status=0
: > "$BENCH/targets.txt"
for run in "picture_bench" "answer_list_bench" "startup_bench $BENCH/demo" "editor_bench"; do
    echo "== $run"
    # shellcheck disable=SC2086
    "$BENCH"/$run --benchmark_color=false 2>&1 | tee "$BENCH/last.txt" || status=1
    grep '^TARGET' "$BENCH/last.txt" >> "$BENCH/targets.txt" || true
done
echo
echo "== Targets"
sed 's/^TARGET //' "$BENCH/targets.txt"
exit $status
