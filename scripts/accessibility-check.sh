#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the keyboard and screen-reader tests against a real accessibility
# bridge (AT-SPI on a D-Bus session, in an X server of its own), where the
# announcements of the verdict can be observed; under the offscreen platform
# of ./test.sh that test is skipped. Then drives the catalogue editor with
# the keyboard alone and listens on the bus as a screen reader would. Needs
# the build of ./test.sh.
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/install-packages.sh" xvfb xauth dbus at-spi2-core gir1.2-atspi-2.0 python3-gi xdotool

if [ "${1:-}" != "--inside" ]; then
    exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x800x24" "$0" --inside
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
sleep 1
status=0
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$ROOT/build/tests/window_tests" --gtest_filter='KeyboardTest.*' || status=$?
/usr/bin/python3 "$ROOT/scripts/editor-accessibility-check.py" "$ROOT/build/editor/wildrix-editor" || status=$?
kill "$launcher" 2>/dev/null || true
exit $status
