"""Keys and the clipboard through mutter's remote desktop session, which needs no
window of its own and so leaves the keyboard focus where it is. Reads commands
from stdin, one a line, and answers each on stdout:
  key NAME         presses and releases the key (Return, Escape, space, Shift_L)
  types            prints the types on offer, one a line, then an empty line
  read TYPE PATH   writes the clipboard's bytes of TYPE to PATH
Run with Debian's /usr/bin/python3 (python3-gi)."""
import os
import sys
import time

from gi.repository import Gio, GLib

KEYSYMS = {"Return": 0xff0d, "Escape": 0xff1b, "space": 0x20, "Shift_L": 0xffe1}
BUS_NAME = "org.gnome.Mutter.RemoteDesktop"
SESSION = BUS_NAME + ".Session"

bus = Gio.bus_get_sync(Gio.BusType.SESSION)


def call(path, interface, method, args=None, reply=None, fds=None):
    if fds is None:
        return bus.call_sync(BUS_NAME, path, interface, method, args, reply and GLib.VariantType(reply),
                             Gio.DBusCallFlags.NONE, 10000, None)
    return bus.call_with_unix_fd_list_sync(BUS_NAME, path, interface, method, args,
                                           reply and GLib.VariantType(reply), Gio.DBusCallFlags.NONE, 10000,
                                           fds, None)


offered = []


def owner_changed(connection, sender, path, interface, signal, parameters):
    options = parameters.unpack()[0]
    # The types come as a structure of one list.
    offered[:] = options.get("mime-types", ([],))[0]


def settle():
    """Takes in every signal mutter sent before answering this call."""
    call(session, "org.freedesktop.DBus.Properties", "GetAll", GLib.Variant("(s)", (SESSION,)))
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def create_session():
    """Waits up to 10 s for mutter to offer its remote desktop on the bus."""
    for _ in range(100):
        try:
            return call("/org/gnome/Mutter/RemoteDesktop", BUS_NAME, "CreateSession", None, "(o)").unpack()[0]
        except GLib.Error:
            time.sleep(0.1)
    sys.exit("mutter offers no remote desktop")


session = create_session()
bus.signal_subscribe(BUS_NAME, SESSION, "SelectionOwnerChanged", session, None, Gio.DBusSignalFlags.NONE,
                     owner_changed)
call(session, SESSION, "Start")
call(session, SESSION, "EnableClipboard", GLib.Variant("(a{sv})", ({},)))
print("ready", flush=True)

for line in sys.stdin:
    command, *args = line.split(maxsplit=2)
    if command == "key":
        for pressed in (True, False):
            call(session, SESSION, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (KEYSYMS[args[0]], pressed)))
        settle()
        print("pressed", flush=True)
    elif command == "types":
        settle()
        print("".join(mime + "\n" for mime in offered), flush=True)
    elif command == "read":
        result, fds = call(session, SESSION, "SelectionRead", GLib.Variant("(s)", (args[0],)), "(h)", Gio.UnixFDList())
        fd = fds.get(result.unpack()[0])
        # mutter hands over its end of the pipe non-blocking.
        os.set_blocking(fd, True)
        with open(fd, "rb") as source, open(args[1].rstrip("\n"), "wb") as target:
            target.write(source.read())
        print("read", flush=True)
