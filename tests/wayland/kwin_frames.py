"""Window frames as KWin holds them, read by a script that KWin runs and that
hands them back over D-Bus. Reads commands from stdin, one a line, and answers
each on stdout:
  frames TITLE   one line a window titled exactly so: x, y, width and height of
                 its frame, space-separated; then an empty line
Run with Debian's /usr/bin/python3 (python3-gi), on KWin's session bus."""
import json
import os
import sys
import tempfile
import time

from gi.repository import Gio, GLib

KWIN = "org.kde.KWin"
SCRIPTING = "org.kde.kwin.Scripting"
PATH = "/frames"
INTERFACE = "org.pastrel.test.Frames"
RECEIVER = Gio.DBusNodeInfo.new_for_xml(f"""
<node><interface name="{INTERFACE}">
  <method name="Report"><arg type="s" direction="in"/></method>
</interface></node>""").interfaces[0]

# KWin 6 lists windows with windowList(), KWin 5 with clientList(); its frames
# may lie between pixels.
SCRIPT = """
const windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
const frames = [];
windows.forEach(function (window) {
    if (window.caption === %(title)s) {
        const frame = window.frameGeometry;
        frames.push([frame.x, frame.y, frame.width, frame.height].map(Math.round).join(" "));
    }
});
callDBus(%(receiver)s, %(path)s, %(interface)s, "Report", frames.join("\\n"));
"""

bus = Gio.bus_get_sync(Gio.BusType.SESSION)
reports = []


def received(connection, sender, path, interface, method, parameters, invocation):
    reports.append(parameters.unpack()[0])
    invocation.return_value(None)


bus.register_object(PATH, RECEIVER, received, None, None)


def call(method, args=None, reply=None):
    return bus.call_sync(KWIN, "/Scripting", SCRIPTING, method, args, reply and GLib.VariantType(reply),
                         Gio.DBusCallFlags.NONE, 10000, None)


def frames(title):
    """Runs the script once and waits up to 10 s for its report."""
    text = SCRIPT % {"title": json.dumps(title), "receiver": json.dumps(bus.get_unique_name()),
                     "path": json.dumps(PATH), "interface": json.dumps(INTERFACE)}
    with tempfile.NamedTemporaryFile("w", suffix=".js", dir=os.environ["XDG_RUNTIME_DIR"]) as script:
        script.write(text)
        script.flush()
        name = os.path.basename(script.name)
        reports.clear()
        call("loadScript", GLib.Variant("(ss)", (script.name, name)), "(i)")
        try:
            call("start")
            context = GLib.MainContext.default()
            deadline = time.monotonic() + 10
            while not reports and time.monotonic() < deadline:
                context.iteration(False) or time.sleep(0.01)
        finally:
            call("unloadScript", GLib.Variant("(s)", (name,)), "(b)")
    if not reports:
        sys.exit("KWin's script reported no frames")
    return reports[0]


for line in sys.stdin:
    command, _, argument = line.rstrip("\n").partition(" ")
    if command == "frames":
        found = frames(argument)
        print(found + "\n" if found else "", flush=True)
