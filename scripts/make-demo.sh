#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# make-demo.sh BUILD_DIR: the demo catalogue with its pictures in
# BUILD_DIR/demo, from the photos of Debian's tuxpaint-stamps-default, and
# their copyright in BUILD_DIR/demo-copyright. A second run reuses what the
# first made.
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$(cd "$1" && pwd)"
KATALOG="$BUILD/katalog/wildrix-katalog"
DEMO="$BUILD/demo"
CACHE="$BUILD/demo-cache"
COPYRIGHT="$BUILD/demo-copyright"
PACKAGE=tuxpaint-stamps-default
STAMPS=usr/share/tuxpaint/stamps/animals/mammals

# Written last, once the demo has passed its check: a run cut short is redone.
STAMP="$DEMO/.checked"
if [ -f "$STAMP" ] && [ -f "$COPYRIGHT" ] && [ "$STAMP" -nt "$ROOT/demo/huftiere.txt" ] &&
    [ "$STAMP" -nt "$ROOT/demo/bilder.txt" ] && [ "$STAMP" -nt "$0" ]; then
    exit 0
fi
rm -f "$STAMP"

mkdir -p "$CACHE" "$DEMO"
deb="$(ls "$CACHE"/${PACKAGE}_*.deb 2>/dev/null | head -n 1 || true)"
if [ -z "$deb" ]; then
    echo "Lade die Demo-Bilder ($PACKAGE, etwa 160 MB) ..."
    if ! (cd "$CACHE" && apt-get download -q "$PACKAGE" 2>/dev/null); then
        # A fresh machine may not know the package lists yet.
        sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get update -qq
        (cd "$CACHE" && apt-get download -q "$PACKAGE") || {
            echo "Die Demo-Bilder ließen sich nicht laden. Mit ./run.sh ORDNER startet das Quiz" >&2
            echo "in einem Ordner mit eigenem huftiere.dat und pics/." >&2
            exit 1
        }
    fi
    deb="$(ls "$CACHE"/${PACKAGE}_*.deb | head -n 1)"
fi

"$ROOT/scripts/demo-copyright.sh" "$deb" > "$COPYRIGHT.new"
mv "$COPYRIGHT.new" "$COPYRIGHT"

# Only the pictures the demo needs.
rm -rf "$CACHE/files"
mkdir -p "$CACHE/files"
cut -f 1 "$ROOT/demo/bilder.txt" | sed "s|^|./$STAMPS/|" > "$CACHE/wanted.txt"
dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$CACHE/files" -T "$CACHE/wanted.txt"

cd "$DEMO"
rm -rf pics
# "bild" takes only names that the catalogue knows.
"$KATALOG" erstelle "$ROOT/demo/huftiere.txt" huftiere.dat
tab="$(printf '\t')"
# Every picture says where it is from, as its package's copyright file does.
source="Debian-Paket $PACKAGE $(dpkg-deb -f "$deb" Version)"
while IFS="$tab" read -r file name; do
    "$KATALOG" bild --urheber "Tux Paint" --quelle "$source" --lizenz GPL-2.0-or-later \
        "$CACHE/files/$STAMPS/$file" "$name" >/dev/null
done < "$ROOT/demo/bilder.txt"
"$KATALOG" pruefe huftiere.dat
touch "$STAMP"
