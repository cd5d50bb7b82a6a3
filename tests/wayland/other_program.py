"""Another program that takes the keyboard focus with a window of its own and then
the clipboard, as a user's mail client or editor would. Usage: other_program.py TEXT
Run with Debian's /usr/bin/python3 (python3-gi, gir1.2-gtk-3.0)."""
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402


def take_clipboard(window, event):
    # The compositor lets only the focused program set the clipboard.
    Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD).set_text(sys.argv[1], -1)
    return False


window = Gtk.Window(title="Other")
window.set_default_size(200, 100)
window.connect("focus-in-event", take_clipboard)
window.connect("destroy", Gtk.main_quit)
window.show_all()
Gtk.main()
