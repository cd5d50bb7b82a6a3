"""Drives the program by keys as a blind user would, with Orca, the Linux screen
reader, and checks what Orca speaks, read from its debug log: at each step what
must be heard and what must not. Starts Orca, then the program in RUN_DIR (which
holds a list of TOTAL addresses, three prompts at 15 a line), then the program
in EMPTY_DIR, where the list is missing. Orca's log goes to LOG_DIR/orca.log, the
program's output to LOG_DIR/pastrel.log. Needs an X display with nothing else
on it, a D-Bus session with the AT-SPI bus, speech-dispatcher for Orca's speech,
python3-pyatspi's Python for Orca and xdotool. Run with /usr/bin/python3.

Usage: orca_check.py PROGRAM RUN_DIR EMPTY_DIR TOTAL LOG_DIR"""
import os
import re
import subprocess
import sys
import threading
import time
import tty

import gi  # noqa: F401 (python3-gi, which Orca needs too)

from gi.repository import Gio, GLib  # noqa: E402

# Each step waits this long at most for what it must hear: a sanitizer build, or
# Orca with its whole debug log, is slow on a busy machine.
HEARING_BOUND = 30
# What Orca says for one key comes in a burst; the step ends once it has been
# quiet this long, so that nothing heard later is counted with the next step.
QUIET = 1.0

# Orca logs each utterance as "SPEECH OUTPUT: 'text'", after which comes the voice
# ("{...}", "[{...}]") or the end of the line.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)?\s*(?:[\[{].*)?$")


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


class Speech:
    """Orca, started with its debug log on a terminal, which Python writes a line at
    a time; written to a file it would come in blocks, behind what Orca says."""

    def __init__(self, log_path):
        master, self._terminal = os.openpty()
        tty.setraw(self._terminal)
        self._log = open(log_path, "w", encoding="utf-8", errors="replace")
        self._heard = []
        self._changed = threading.Condition()
        self.orca = subprocess.Popen(["orca", "--debug-file=" + os.ttyname(self._terminal)],
                                     stdin=subprocess.DEVNULL, stdout=self._log, stderr=subprocess.STDOUT)
        threading.Thread(target=self._read, args=(master,), daemon=True).start()

    def _read(self, master):
        pending = b""
        while True:
            try:
                chunk = os.read(master, 65536)
            except OSError:
                return
            if not chunk:
                return
            pending += chunk
            *lines, pending = pending.split(b"\n")
            with self._changed:
                for line in lines:
                    text = line.decode("utf-8", "replace").rstrip("\r")
                    self._log.write(text + "\n")
                    found = UTTERANCE.search(text)
                    if found:
                        self._heard.append((time.monotonic(), found.group(1)))
                self._log.flush()
                self._changed.notify_all()

    def mark(self):
        with self._changed:
            return len(self._heard)

    def since(self, mark):
        with self._changed:
            return [text for _, text in self._heard[mark:]]

    def wait(self, mark, heard_enough, bound):
        """Waits up to bound seconds until heard_enough(what was said since mark),
        then until Orca has been quiet for QUIET seconds; returns what was said."""
        deadline = time.monotonic() + bound
        with self._changed:
            while not heard_enough([text for _, text in self._heard[mark:]]):
                if self.orca.poll() is not None or not self._changed.wait(deadline - time.monotonic()):
                    break
            while time.monotonic() < deadline:
                last = self._heard[-1][0] if len(self._heard) > mark else 0
                quiet_for = time.monotonic() - last
                if quiet_for >= QUIET:
                    break
                self._changed.wait(QUIET - quiet_for)
            return [text for _, text in self._heard[mark:]]

    def stop(self):
        self.orca.terminate()
        try:
            self.orca.wait(5)
        except subprocess.TimeoutExpired:
            self.orca.kill()
            self.orca.wait()


def wait_listening_for_windows(bound):
    """Waits until Orca has told the AT-SPI registry that it listens for windows
    becoming active: it says its first words before, and a window that comes up
    in between is never announced."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    deadline = time.monotonic() + bound
    while time.monotonic() < deadline:
        events = bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
                               "GetRegisteredEvents", None, GLib.VariantType("(a(ss))"), Gio.DBusCallFlags.NONE,
                               -1).unpack()[0]
        if any(event.lower().startswith("window:activate") for _, event in events):
            return
        time.sleep(0.1)
    fail("Orca did not listen for windows")


def twice(text):
    return re.escape(text) + ".*" + re.escape(text)


def again_at_once(text):
    """The text said again as the very next utterance, as a box's description
    repeating its label is said."""
    return re.escape(text) + re.escape(SEPARATOR) + re.escape(text)


def prompt(line):
    return f"Теперь вставляй из буфера строку {line} и жми ОК!"


# Between one utterance and the next in what a step is checked against.
SEPARATOR = " | "
DONE = "Все строки скопированы!"
MISSING = "Файл 'E-mails.txt' не найден!"


def main_window_steps(total):
    """(keys, what must be heard: patterns, each somewhere in what the step says;
    what must not: patterns, none anywhere; the step's name) for the run of a list
    of total addresses, from start-up to the end."""
    whole = rf"(?<!\d){total}(?!\d)"
    steps = [
        (None, ["Pastrel", "Копировать в буфер"], [], "start-up"),
        ("Insert+KP_Enter", ["Pastrel"], [], "the window's title (Orca+KP_Enter)"),
        ("Tab", ["Количество E-mail адресов в строке :.*15", "Рекомендую 15"], [], "Tab to the spin control"),
        ("Down", [r"(?<!\d)14(?!\d)"], [], "Down in the spin control"),
        ("Up", [r"(?<!\d)15(?!\d)"], [], "Up in the spin control"),
        ("Tab", ["всего в файле:.*" + whole], [], "Tab to the total"),
        ("Tab", [r"прочитано:.*(?<!\d)0(?!\d)"], [], "Tab to the entries read"),
        ("Tab", ["осталось:.*" + whole], [], "Tab to the entries remaining"),
        ("Tab", ["Копировать в буфер"], [], "Tab back to the copy button"),
    ]
    for line in 1, 2, 3:
        steps.append(("Return", [re.escape(prompt(line)), r"\bOK\b"], [twice(prompt(line))], f"the prompt for line {line}"))
    steps += [
        ("Return", ["Выход", re.escape(DONE)], [], "the done state"),
        ("KP_Home", [re.escape(DONE)], [], "flat review, the line above the exit button"),
    ]
    return steps


def start_program(program, folder, output):
    return subprocess.Popen([program], cwd=folder, stdout=output, stderr=subprocess.STDOUT)


def walk(speech, steps, failures):
    """Walks on past a step that heard wrong, to tell every such step; stops after
    two steps in a row where nothing at all was heard, as the program is then no
    longer where the next step expects it."""
    silent = 0
    for keys, must_hear, must_not_hear, name in steps:
        mark = speech.mark()
        if keys:
            subprocess.run(["xdotool", "key", keys], check=True)
        heard = speech.wait(mark, lambda said: all(re.search(p, SEPARATOR.join(said)) for p in must_hear),
                            HEARING_BOUND)
        said = SEPARATOR.join(heard)
        print(f"{name}: {said}")
        failures += [f"{name}: did not hear /{p}/" for p in must_hear if not re.search(p, said)]
        failures += [f"{name}: heard /{p}/" for p in must_not_hear if re.search(p, said)]
        silent = silent + 1 if must_hear and not heard else 0
        if silent == 2:
            fail("; ".join(failures))


def expect_end(process, name):
    try:
        code = process.wait(10)
    except subprocess.TimeoutExpired:
        fail(f"{name}: the program did not end")
    if code != 0:
        fail(f"{name}: the program ended with code {code}")


def main():
    program, run_dir, empty_dir, total, log_dir = sys.argv[1:]
    speech = Speech(os.path.join(log_dir, "orca.log"))
    output = open(os.path.join(log_dir, "pastrel.log"), "w")
    try:
        speech.wait(0, bool, HEARING_BOUND)
        if not speech.since(0):
            fail("Orca said nothing")
        wait_listening_for_windows(HEARING_BOUND)

        failures = []
        run = start_program(program, run_dir, output)
        walk(speech, main_window_steps(total), failures)
        walk(speech, [("Return", [], [], "Enter on the exit button")], failures)
        expect_end(run, "Enter on the exit button")

        # Orca 48 can tell the window's focus, which came first, after the box, and
        # then the box once more: only the text said again at once is its fault.
        missing = start_program(program, empty_dir, output)
        walk(speech, [(None, [re.escape(MISSING), r"\bOK\b"], [again_at_once(MISSING)], "the missing-file box")],
             failures)
        walk(speech, [("Return", [], [], "Enter on the missing-file box")], failures)
        expect_end(missing, "Enter on the missing-file box")
        if failures:
            fail("; ".join(failures))
    finally:
        speech.stop()
    print("what Orca said checked")


main()
