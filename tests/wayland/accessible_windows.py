"""The program's windows as a screen reader sees them over AT-SPI, and presses
that carry no input event, so the keyboard focus stays where it is. Reads
commands from stdin, one a line, and answers each on stdout:
  windows                   one line a window: its title, 1 if it is active or 0,
                            and its text (for a box, its message): its labels'
                            names, space-separated; tab-separated; then an empty line
  fields WINDOW             one line a text field of the window titled so: its
                            name and its text, tab-separated; then an empty line
  press WINDOW<tab>BUTTON   presses the button named so in the window titled so,
                            answers "pressed" or "missing"
Run with Debian's /usr/bin/python3 (python3-gi, gir1.2-atspi-2.0)."""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

PROGRAM = "pastrel"


def program():
    desktop = Atspi.get_desktop(0)
    desktop.clear_cache()
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is not None and app.get_name() == PROGRAM:
            return app
    return None


def windows():
    app = program()
    if app is None:
        return []
    found = []
    for index in range(app.get_child_count()):
        window = app.get_child_at_index(index)
        if window is not None:
            found.append(window)
    return found


def nodes(root):
    yield root
    for index in range(root.get_child_count()):
        child = root.get_child_at_index(index)
        if child is not None:
            yield from nodes(child)


def nodes_of(title):
    for window in windows():
        if window.get_name() == title:
            yield from nodes(window)


def fields(title):
    return "".join("%s\t%s\n" % (node.get_name(), Atspi.Text.get_text(node, 0, -1))
                   for node in nodes_of(title) if node.get_role() == Atspi.Role.TEXT)


def press(title, button):
    for node in nodes_of(title):
        if node.get_role() == Atspi.Role.PUSH_BUTTON and node.get_name() == button:
            actions = [node.get_action_name(i) for i in range(node.get_n_actions())]
            node.do_action(actions.index("Press"))
            return True
    return False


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
    elif command == "press":
        try:
            pressed = press(*argument.split("\t"))
        except GLib.Error:
            pressed = False
        print("pressed" if pressed else "missing", flush=True)
