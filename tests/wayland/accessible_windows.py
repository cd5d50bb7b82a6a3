"""The program's windows as a screen reader sees them over AT-SPI, and presses
that carry no input event, so the keyboard focus stays where it is. Reads
commands from stdin, one a line, and answers each on stdout:
  windows                   one line a window: its title, 1 if it is active or 0,
                            and its text (for a box, its message): its labels'
                            names, space-separated; tab-separated; then an empty line
  fields WINDOW             one line a text field of the window titled so: its
                            name and its text, tab-separated; then an empty line
  press WINDOW<tab>BUTTON   presses the button named so in the window titled so,
                            answers "pressed", or "missing" while it is not there,
                            hidden or disabled
  button WINDOW<tab>BUTTON  the centre of that button in the window's coordinates,
                            "X Y", or "missing" as press answers
  place WINDOW[<tab>BUTTON] where the window titled so, or that button, is on the
                            screen, "LEFT TOP WIDTH HEIGHT", or "missing"
Run with Debian's /usr/bin/python3 (python3-gi, gir1.2-atspi-2.0)."""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

PROGRAM = "pastrel"


def children(node):
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield child


def windows():
    """Of every application of the program's name: where Qt loads its GTK platform
    theme, GTK registers the process a second time, with no windows."""
    desktop = Atspi.get_desktop(0)
    desktop.clear_cache()
    return [window for app in children(desktop) if app.get_name() == PROGRAM for window in children(app)]


def nodes(root):
    yield root
    for child in children(root):
        yield from nodes(child)


def nodes_of(title):
    for window in windows():
        if window.get_name() == title:
            yield from nodes(window)


def fields(title):
    return "".join("%s\t%s\n" % (node.get_name(), Atspi.Text.get_text(node, 0, -1))
                   for node in nodes_of(title) if node.get_role() == Atspi.Role.TEXT)


def pressable(title, button):
    """The window titled so and its button named so, if that is shown and enabled."""
    for window in windows():
        if window.get_name() != title:
            continue
        for node in nodes(window):
            if node.get_role() == Atspi.Role.PUSH_BUTTON and node.get_name() == button:
                states = node.get_state_set()
                if states.contains(Atspi.StateType.SHOWING) and states.contains(Atspi.StateType.ENABLED):
                    return window, node
    return None, None


def window_titled(title):
    return next((window for window in windows() if window.get_name() == title), None)


def place(title, button=None):
    node = window_titled(title) if button is None else pressable(title, button)[1]
    if node is None:
        return "missing"
    extents = node.get_extents(Atspi.CoordType.SCREEN)
    if extents.width <= 0 or extents.height <= 0:
        return "missing"
    return "%d %d %d %d" % (extents.x, extents.y, extents.width, extents.height)


def press(title, button):
    _, node = pressable(title, button)
    if node is None:
        return "missing"
    actions = [node.get_action_name(i) for i in range(node.get_n_actions())]
    node.do_action(actions.index("Press"))
    return "pressed"


def centre(title, button):
    """The button's place on the screen less its window's, so the centre holds
    wherever the platform says the window is."""
    window, node = pressable(title, button)
    if node is None:
        return "missing"
    origin = window.get_extents(Atspi.CoordType.SCREEN)
    extents = node.get_extents(Atspi.CoordType.SCREEN)
    return "%d %d" % (extents.x - origin.x + extents.width // 2, extents.y - origin.y + extents.height // 2)


def text_of(window):
    return " ".join(node.get_name() for node in nodes(window)
                    if node.get_role() == Atspi.Role.LABEL and node.get_name())


def listing():
    lines = []
    for window in windows():
        active = window.get_state_set().contains(Atspi.StateType.ACTIVE)
        lines.append("%s\t%d\t%s\n" % (window.get_name(), active, text_of(window)))
    return "".join(lines)


# A window may close while it is read, or the program end: it is then not there.
for line in sys.stdin:
    command, _, argument = line.rstrip("\n").partition(" ")
    if command in ("windows", "fields"):
        try:
            found = listing() if command == "windows" else fields(argument)
        except GLib.Error:
            found = ""
        print(found, flush=True)
    elif command in ("press", "button", "place"):
        try:
            found = {"press": press, "button": centre, "place": place}[command](*argument.split("\t"))
        except GLib.Error:
            found = "missing"
        print(found, flush=True)
