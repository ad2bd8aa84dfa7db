#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the .deb in a build tree of its own (build/ is left alone) and checks
# it as Debian and the desktops would: lintian without errors or warnings,
# the AppStream metadata, the desktop entries and the manual pages, the
# file types that a double click opens with the quiz (the editor offered
# beside it, a quiz file's own icon), and an
# install into another prefix giving the same files. Fails on any finding.
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
. "$ROOT/scripts/common.sh"

# shellcheck disable=SC2086
"$ROOT/scripts/install-packages.sh" $BUILD_PACKAGES $PACKAGE_PACKAGES $PACKAGE_CHECK_PACKAGES
TREE="$(mktemp -d "${TMPDIR:-/tmp}/wildrix-package.XXXXXX")"
trap 'rm -rf "$TREE"' EXIT
failures=0
fail() {
    echo "check-package: $*" >&2
    failures=$((failures + 1))
}

# The demo's source package, when build/ has it already, is not fetched again.
mkdir -p "$TREE/build/demo-cache"
for deb in "$ROOT"/build/demo-cache/tuxpaint-stamps-default_*.deb; do
    if [ -f "$deb" ]; then
        ln "$deb" "$TREE/build/demo-cache/" 2>/dev/null || cp "$deb" "$TREE/build/demo-cache/"
    fi
done
build "$TREE/build" -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF -- package-contents >/dev/null
"$ROOT/scripts/make-demo.sh" "$TREE/build" >/dev/null
(cd "$TREE/build" && cpack -G DEB > "$TREE/cpack.txt" 2>&1) || { cat "$TREE/cpack.txt" >&2; exit 1; }
deb="$(ls "$TREE"/build/wildrix_*.deb)"

# lintian says that it runs as root on stderr; only its findings count.
lintian --fail-on none "$deb" > "$TREE/lintian.txt" 2>/dev/null || fail "lintian did not run"
if grep -E '^[EW]: ' "$TREE/lintian.txt" >&2; then
    fail "lintian has errors or warnings"
fi

mkdir "$TREE/unpacked"
dpkg-deb -x "$deb" "$TREE/unpacked"
for metainfo in "$TREE"/unpacked/usr/share/metainfo/*.xml; do
    appstreamcli validate --no-net --explain "$metainfo" > "$TREE/appstream.txt" 2>&1 ||
        { cat "$TREE/appstream.txt" >&2; fail "appstreamcli rejects $(basename "$metainfo")"; }
    if grep -E '^[EW]: ' "$TREE/appstream.txt" >&2; then
        fail "appstreamcli warns about $(basename "$metainfo")"
    fi
done
for entry in "$TREE"/unpacked/usr/share/applications/*.desktop; do
    # It prints nothing for an entry without errors, warnings or hints.
    found="$(desktop-file-validate "$entry" 2>&1 || true)"
    if [ -n "$found" ]; then
        printf '%s\n' "$found" >&2
        fail "desktop-file-validate finds fault with $(basename "$entry")"
    fi
done
for page in "$TREE"/unpacked/usr/share/man/man*/*.gz; do
    found="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null || true)"
    if [ -n "$found" ]; then
        printf '%s\n' "$found" >&2
        fail "man warns about $(basename "$page")"
    fi
done

# A double click on a quiz file plays it: the types and entries as a
# desktop sees them after the install, in data and configuration folders of
# their own.
xdg="$TREE/xdg"
mkdir -p "$xdg/home" "$xdg/config" "$xdg/data"
cp -R "$TREE/unpacked/usr/share/mime" "$TREE/unpacked/usr/share/applications" "$xdg/data/"
update-mime-database "$xdg/data/mime"
update-desktop-database "$xdg/data/applications"
quiz="$TREE/Zoobesuch.wildrix"
(cd "$TREE/unpacked/usr/share/wildrix/demo" && zip -q -r -0 "$quiz" huftiere.dat pics)
cp -R "$TREE/unpacked/usr/share/icons" "$xdg/data/"
# GLib passes over an entry whose program is not on the PATH.
on_desktop() {
    env PATH="$TREE/unpacked/usr/bin:$PATH" XDG_DATA_HOME="$xdg/home" XDG_DATA_DIRS="$xdg/data:/usr/share" \
        XDG_CONFIG_HOME="$xdg/config" XDG_CONFIG_DIRS="$xdg/config" XDG_CURRENT_DESKTOP=GNOME "$@" 2>&1
}
expect() {
    [ "$2" = "$3" ] || fail "$1 gives \"$2\", not \"$3\""
}
expect "xdg-mime query filetype Zoobesuch.wildrix" "$(on_desktop xdg-mime query filetype "$quiz")" application/x-wildrix
expect "xdg-mime query filetype huftiere.dat" \
    "$(on_desktop xdg-mime query filetype "$TREE/unpacked/usr/share/wildrix/demo/huftiere.dat")" application/x-wildrix-katalog
expect "xdg-mime query default application/x-wildrix" \
    "$(on_desktop xdg-mime query default application/x-wildrix)" org.wildrix.Wildrix.desktop
expect "the quiz's Exec" "$(sed -n 's/^Exec=//p' "$xdg/data/applications/org.wildrix.Wildrix.desktop" | head -n 1)" "wildrix %f"
# GLib's look-up, as GNOME's and Xfce's file managers make it: the quiz
# plays a double-clicked quiz file, the editor is offered beside it.
gio_mime="$(on_desktop gio mime application/x-wildrix)"
expect "gio's default for application/x-wildrix" "$(printf '%s\n' "$gio_mime" | sed -n '1s/^Default application for .*: //p')" \
    org.wildrix.Wildrix.desktop
printf '%s\n' "$gio_mime" | grep -qx "$(printf '\t')org.wildrix.WildrixEditor.desktop" ||
    fail "gio does not offer the editor for a quiz file: $gio_mime"
expect "the editor's Exec" "$(sed -n 's/^Exec=//p' "$xdg/data/applications/org.wildrix.WildrixEditor.desktop")" \
    "wildrix-editor %f"
# A quiz file's own icon, in the mimetypes context of the icon theme.
icons="$(on_desktop gio info -a standard::icon "$quiz" | sed -n 's/^ *standard::icon: //p')"
expect "the first icon of a quiz file" "${icons%%,*}" application-x-wildrix
for size in 16x16 24x24 32x32 48x48 64x64 128x128 256x256; do
    [ -f "$xdg/data/icons/hicolor/$size/mimetypes/application-x-wildrix.png" ] ||
        fail "no $size icon of a quiz file in hicolor/$size/mimetypes"
done
[ -f "$xdg/data/icons/hicolor/scalable/mimetypes/application-x-wildrix.svg" ] ||
    fail "no scalable icon of a quiz file in hicolor/scalable/mimetypes"

# The demo photos' copyright comes from their own package.
holders="$(dpkg-deb --fsys-tarfile "$TREE"/build/demo-cache/tuxpaint-stamps-default_*.deb |
    tar -xO ./usr/share/doc/tuxpaint-stamps-default/copyright | sed -n 's/^Copyright: //p' | head -n 1)"
grep -qF "Copyright: $holders" "$TREE/unpacked/usr/share/doc/wildrix/copyright" ||
    fail "the copyright file lacks the demo photos' holders ($holders)"

# Another prefix gets the same files.
DESTDIR="$TREE/other" cmake --install "$TREE/build" --prefix /opt/wildrix >/dev/null
(cd "$TREE/unpacked/usr" && find . ! -type d | sort) > "$TREE/package-files.txt"
(cd "$TREE/other/opt/wildrix" && find . ! -type d | sort) > "$TREE/prefix-files.txt"
diff -u "$TREE/package-files.txt" "$TREE/prefix-files.txt" >&2 ||
    fail "an install into another prefix gives other files than the package"

if [ "$failures" -gt 0 ]; then
    echo "check-package: $failures findings" >&2
    exit 1
fi
echo "The package $(basename "$deb") passes lintian, appstreamcli, desktop-file-validate and man; a quiz file opens the quiz."
