#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives wildrix-editor with the keyboard alone, as a screen-reader user
would, and listens on the AT-SPI bus for what a screen reader hears: a new
catalogue is made, a level is toggled, the catalogue is saved, a name is
refused, and Entf in the problem list deletes nothing. Run it through
scripts/accessibility-check.sh, which gives it an X server, a D-Bus session
and the accessibility bus."""

import os
import struct
import subprocess
import sys
import tempfile
import time
import zlib

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

EDITOR = sys.argv[1]
heard = []


def photo(path, rgb):
    """A plain 320 × 240 PNG of one colour."""
    width, height = 320, 240
    rows = b"".join(b"\0" + bytes(rgb) * width for _ in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
    return path


def hear(event):
    try:
        name = event.source.get_name()
        role = event.source.get_role_name()
    except GLib.Error:
        name, role = "?", "?"
    heard.append((event.type, role, name, event.detail1))


def wait(seconds):
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def focus_newest_window():
    """Without a window manager the X focus stays where it was: give it to
    the editor's newest window, a dialog when one is open."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "wildrix-editor"],
                           capture_output=True, text=True).stdout.split()
    if found:
        subprocess.run(["xdotool", "windowfocus", found[-1]], check=False)


def keys(*names):
    focus_newest_window()
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
        wait(0.4)


def typed(text):
    focus_newest_window()
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)
    wait(0.4)


def find(node, test, depth=0):
    if node is None or depth > 40:
        return None
    try:
        if test(node):
            return node
        for i in range(node.get_child_count()):
            found = find(node.get_child_at_index(i), test, depth + 1)
            if found:
                return found
    except GLib.Error:
        pass
    return None


def editor_app():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app and app.get_name() == "wildrix-editor":
            return app
    return None


def said(kind, words):
    return [h for h in heard if h[0].startswith(kind) and words in (h[2] or "")]


failures = []


def report(label, ok, detail=""):
    print(("ok    " if ok else "FAILED") + "  " + label + ("  – " + detail if detail else ""))
    if not ok:
        failures.append(label)
    return ok


def main():
    listener = Atspi.EventListener.new(hear)
    for kind in ("object:state-changed:checked", "object:property-change:accessible-name", "focus:",
                 "object:state-changed:focused", "object:announcement", "object:state-changed:showing",
                 "window:create", "window:activate"):
        listener.register(kind)
    work = tempfile.mkdtemp()
    folder = os.path.join(work, "neu")
    os.mkdir(folder)
    photos = [photo(os.path.join(work, "rind.png"), (160, 82, 45)), photo(os.path.join(work, "wisent.png"), (90, 90, 90))]
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    editor = subprocess.Popen([EDITOR], env=env)
    try:
        wait(3)
        app = editor_app()
        if not report("the editor is on the accessibility bus", app is not None):
            return 1
        # "Katalog wählen": a new catalogue, in a folder typed into the chooser.
        keys("alt+n")
        wait(1)
        typed(folder)
        keys("Return")
        wait(1)
        # Two photos at once; the first name is ready to be typed over.
        keys("ctrl+i")
        wait(1)
        typed(" ".join('"%s"' % p for p in photos))
        keys("Return")
        wait(2)
        typed("Hausrind")
        keys("Return")
        # Name cell -> short name -> level 1, 2, 3; Space toggles it off.
        heard.clear()
        keys("Right", "Right", "Right", "Right", "space")
        wait(1)
        toggles = said("object:state-changed:checked", "Hausrind, Level 3")
        report("the level toggle is heard with its animal and state",
               bool(toggles) and all(h[1] == "check box" for h in toggles),
               "; ".join("%s %s „%s“ %s" % h for h in toggles[:3]) or str(heard[-8:]))
        focus = [h for h in heard if h[0].startswith("object:state-changed:focused") and h[3] == 1]
        report("the focus is on the cell", bool(focus) and "Level 3" in focus[-1][2],
               focus[-1][2] if focus else "")

        heard.clear()
        keys("ctrl+s")
        wait(1.5)
        saved = said("object:property-change:accessible-name", "Gespeichert in")
        report("the save is announced", bool(saved), "; ".join("%s %s „%s“" % h[:3] for h in saved[:2]))
        report("the catalogue was written", os.path.exists(os.path.join(folder, "huftiere.dat")))

        # The second animal's name typed as the first's: refused and said so.
        heard.clear()
        keys("Down", "Left", "Left", "Left", "Left", "F2", "ctrl+a")
        typed("Hausrind")
        keys("Return")
        wait(1)
        refused = said("object:property-change:accessible-name", "Nicht übernommen")
        report("the refused name is announced", bool(refused), "; ".join("%s %s „%s“" % h[:3] for h in refused[:2]))
        keys("Return")  # the message box
        keys("Escape")
        wait(0.5)

        # Entf in the problem list deletes nothing, and asks nothing.
        table = find(app, lambda n: n.get_role_name() == "table")
        rows_before = Atspi.Table.get_n_rows(table) if table else -1
        keys("Tab", "Tab")
        heard.clear()
        keys("Delete")
        wait(1)
        rows_after = Atspi.Table.get_n_rows(table) if table else -1
        dialog = [h for h in heard if h[0].startswith("window:create")]
        report("Entf in the problem list deletes nothing", rows_before == rows_after == 2 and not dialog,
               "rows %d -> %d" % (rows_before, rows_after))
        if os.environ.get("SHOT"):
            subprocess.run(["import", "-window", "root", os.environ["SHOT"]], check=False)
        if failures:
            print("heard last:")
            for h in heard[-12:]:
                print("   ", h)
        return 1 if failures else 0
    finally:
        editor.terminate()
        try:
            editor.wait(5)
        except subprocess.TimeoutExpired:
            editor.kill()


if __name__ == "__main__":
    sys.exit(main())
