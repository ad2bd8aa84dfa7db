#!/bin/sh
# Builds the .deb of the quiz, the catalogue tool and the demo into build/.
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
. "$ROOT/scripts/common.sh"

# shellcheck disable=SC2086
"$ROOT/scripts/install-packages.sh" $BUILD_PACKAGES dpkg-dev file
build "$ROOT/build" -DCMAKE_INSTALL_PREFIX=/usr -- wildrix wildrix-katalog
"$ROOT/scripts/make-demo.sh" "$ROOT/build"
cd "$ROOT/build"
cpack -G DEB
