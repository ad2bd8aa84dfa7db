#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes each target for SECONDS (default 60) and keeps every crashing input
# in fuzz/regressions/TARGET/, where ./test.sh replays it from then on.
#   ./fuzz.sh [SECONDS]
set -eu
ROOT="$(cd "$(dirname "$0")" && pwd)"
. "$ROOT/scripts/common.sh"
seconds="${1:-60}"

# shellcheck disable=SC2086
"$ROOT/scripts/install-packages.sh" $BUILD_PACKAGES $TEST_PACKAGES $SANITIZER_PACKAGES
build_sanitized "$ROOT/build-sanitize" -- catalogue_fuzzer checks_fuzzer jpeg_fuzzer text_catalogue_fuzzer quiz_file_fuzzer photo_credit_fuzzer fuzz_seeds

found=0
for target in catalogue checks jpeg text_catalogue quiz_file photo_credit; do
    corpus="$ROOT/build-sanitize/fuzz/corpus/$target"
    regressions="$ROOT/fuzz/regressions/$target"
    mkdir -p "$corpus" "$regressions"
    echo "== $target: $seconds s"
    if ! "$ROOT/build-sanitize/fuzz/${target}_fuzzer" -max_total_time="$seconds" \
        -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$regressions/" \
        "$corpus" "$ROOT/build-sanitize/fuzz/seeds/$target" "$regressions"; then
        echo "== $target: a finding was kept in $regressions" >&2
        found=1
    fi
done
exit $found
