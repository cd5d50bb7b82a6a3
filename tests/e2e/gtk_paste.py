#!/usr/bin/env python3
"""Pastes the clipboard into a GTK 3 text entry, as a user's Ctrl+V does, and
prints the entry's text once it has changed; exits 1 if nothing arrives in 10 s."""
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk  # noqa: E402

window = Gtk.Window(title="GTK paste")
entry = Gtk.Entry()
window.add(entry)
result = {"code": 1}


def changed(widget):
    sys.stdout.write(widget.get_text())
    result["code"] = 0
    Gtk.main_quit()


def give_up():
    Gtk.main_quit()
    return False


entry.connect("changed", changed)
window.connect("map-event", lambda *_: entry.emit("paste-clipboard"))
GLib.timeout_add_seconds(10, give_up)
window.show_all()
Gtk.main()
sys.exit(result["code"])
