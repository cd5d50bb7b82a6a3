"""Prints where the running program says one of its windows, or a button in it,
is on the screen, as a screen reader or an automation tool reads it over AT-SPI:
"LEFT TOP WIDTH HEIGHT" of the window's inside. Waits up to 10 s for it.
Usage: accessible_place.py WINDOW_TITLE [BUTTON_NAME]
Run with Debian's /usr/bin/python3 (python3-gi, gir1.2-atspi-2.0)."""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

PROGRAM = "pastrel"


def children(node):
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield child


def nodes(root):
    yield root
    for child in children(root):
        yield from nodes(child)


def find(title, button):
    desktop = Atspi.get_desktop(0)
    desktop.clear_cache()
    for app in children(desktop):
        if app.get_name() != PROGRAM:
            continue
        for window in children(app):
            if window.get_name() != title:
                continue
            if button is None:
                return window
            for node in nodes(window):
                if node.get_role() == Atspi.Role.PUSH_BUTTON and node.get_name() == button:
                    return node
    return None


title = sys.argv[1]
button = sys.argv[2] if len(sys.argv) > 2 else None
deadline = time.monotonic() + 10
while True:
    try:
        found = find(title, button)
        if found is not None:
            place = found.get_extents(Atspi.CoordType.SCREEN)
            if place.width > 0 and place.height > 0:
                print(place.x, place.y, place.width, place.height)
                sys.exit(0)
    except GLib.Error:
        # Read while it was closing or the program was still registering.
        pass
    if time.monotonic() > deadline:
        what = f"button {button!r} in " if button else ""
        sys.exit(f"FAIL: no {what}window {title!r} of {PROGRAM!r} on the accessibility bus")
    time.sleep(0.1)
