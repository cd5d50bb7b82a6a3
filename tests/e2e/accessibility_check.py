"""Reads the running program's accessibility tree over AT-SPI, as a screen reader
would, checks that every control is named, presses the copy button and reads the
prompt. Needs Debian's python3-pyatspi (run with /usr/bin/python3)."""
import sys
import time

import pyatspi


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(find, what, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    fail("no " + what)


def nodes(root):
    yield root
    for child in root:
        if child is not None:
            yield from nodes(child)


def text_of(node):
    return node.queryText().getText(0, -1) if "Text" in pyatspi.listInterfaces(node) else ""


def labelled_by(node):
    return {relation.getTarget(i).name
            for relation in node.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for i in range(relation.getNTargets())}


def find(root, role, name):
    """The node of the role and name: by the role's number, whose name differs
    between at-spi2-core releases ("push button" in 2.46, "button" in 2.56)."""
    return next((node for node in nodes(root) if node.getRole() == role and node.name == name), None)


def application_window():
    """The program's window and the application that has it: under a GTK desktop,
    Qt's GTK platform theme registers the process a second time, with no windows."""
    for app in pyatspi.Registry.getDesktop(0):
        if app and app.name == "pastrel":
            window = find(app, pyatspi.ROLE_FRAME, "Pastrel")
            if window:
                return app, window
    return None


total = sys.argv[1]
app, window = wait_for(application_window, "window 'Pastrel' of an application 'pastrel' on the accessibility bus")

expected_controls = [
    (pyatspi.ROLE_PUSH_BUTTON, "Копировать в буфер"),
    (pyatspi.ROLE_SPIN_BUTTON, "Количество E-mail адресов в строке :"),
    (pyatspi.ROLE_PANEL, "Количество адресов"),
    (pyatspi.ROLE_LABEL, "Программа копирует E-mail адреса строками в буфер"),
]
for role, name in expected_controls:
    if not find(window, role, name):
        fail(f"no {role} named {name!r}")

for name, value in [("всего в файле:", total), ("прочитано:", "0"), ("осталось:", total)]:
    counter = find(window, pyatspi.ROLE_TEXT, name)
    if not counter:
        fail(f"no counter named {name!r}")
    if text_of(counter) != value:
        fail(f"counter {name!r} reads {text_of(counter)!r}, not {value!r}")
lines_copied = find(window, pyatspi.ROLE_LABEL, "0")
if not lines_copied or "Строк скопировано :" not in labelled_by(lines_copied):
    fail("the lines-copied counter is not labelled by 'Строк скопировано :'")
spin = find(window, pyatspi.ROLE_SPIN_BUTTON, "Количество E-mail адресов в строке :")
spin_value = spin.queryValue()
if spin_value.currentValue != 15:
    fail("the spin control does not read 15")
if (spin_value.minimumValue, spin_value.maximumValue) != (1, 15):
    fail(f"the spin control's range reads {spin_value.minimumValue} to {spin_value.maximumValue}, not 1 to 15")

copy = find(window, pyatspi.ROLE_PUSH_BUTTON, "Копировать в буфер")
actions = copy.queryAction()
press = next(i for i in range(actions.nActions) if actions.getName(i) in ("Press", "press", "click"))
actions.doAction(press)

prompt_text = "Теперь вставляй из буфера строку 1 и жми ОК!"
prompt = wait_for(lambda: find(app, pyatspi.ROLE_DIALOG, "Warning"), "dialog 'Warning'")
if sum(node.name == prompt_text or node.description == prompt_text for node in nodes(prompt)) != 1:
    fail("the prompt's text is not readable once, as its label")
if not find(prompt, pyatspi.ROLE_PUSH_BUTTON, "OK"):
    fail("the prompt has no button 'OK'")
print("accessibility tree checked")
