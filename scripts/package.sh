#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the .deb of the quiz, the catalogue tools and the demo into build/:
# only what the package installs, not the tests.
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
. "$ROOT/scripts/common.sh"

# shellcheck disable=SC2086
"$ROOT/scripts/install-packages.sh" $BUILD_PACKAGES $PACKAGE_PACKAGES
echo "== Programme, Handbuchseiten und Symbole"
build "$ROOT/build" -DCMAKE_INSTALL_PREFIX=/usr -- package-contents
echo "== Demo-Katalog"
"$ROOT/scripts/make-demo.sh" "$ROOT/build"
echo "== Paket"
cd "$ROOT/build"
cpack -G DEB
