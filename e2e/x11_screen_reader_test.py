#!/usr/bin/python3
# The program as a screen reader hears it, through a real AT-SPI bus:
#   x11_screen_reader_test.py PROGRAM OUTPUT-FOLDER
# Runs under an X server and window manager (tools/with-x) and a D-Bus
# session (dbus-run-session) of its own; starts the accessibility bus, then
# PROGRAM with an empty settings folder, and reads it with pyatspi as Orca
# does: from its own event loop, keeping what it has read and learning of
# changes from the program's events. It types with xdotool. What each
# window is heard as goes to OUTPUT-FOLDER/heard.txt.
# Exits 77 (skipped) without an X server or the accessibility bus.
import os
import re
import subprocess
import sys
import tempfile
import time

try:
    import pyatspi
    from gi.repository import GLib
except ImportError:
    print("needs pyatspi (Debian package python3-pyatspi)")
    sys.exit(77)

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screen_reader as reader  # noqa: E402

COUNTER = "Time... is a vector dimension... that never heads back..."
failures = []


def check(name, ok, *details):
    print(("PASS " if ok else "FAIL ") + name, flush=True)
    if not ok:
        for detail in details:
            print("  " + str(detail), flush=True)
        failures.append(name)
    return ok


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=False)


def until(seconds, probe):
    """Waits, with the event loop running, until probe gives something."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            found = probe()
        except Exception:
            found = None
        if found or time.monotonic() > deadline:
            return found
        yield 0.05


def pause(seconds):
    yield seconds


def session(program, out):
    config = tempfile.mkdtemp()
    env = dict(os.environ, XDG_CONFIG_HOME=config, LANG="C.UTF-8", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    for name in ("LC_ALL", "LC_MESSAGES", "LANGUAGE", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    settings = os.path.join(config, "Quillmarsh", "Spanwright.reg")
    app_process = subprocess.Popen([program], env=env)
    heard = []
    try:
        yield from body(app_process, settings, heard)
    finally:
        with open(os.path.join(out, "heard.txt"), "w", encoding="utf-8") as f:
            f.write("\n".join(heard) + "\n")
        reader.stop(app_process)


def section(name, steps):
    """Runs one part of the test; a control it cannot find fails the part,
    and the next part runs all the same."""
    try:
        yield from steps
    except Exception as error:
        check(name + " could be read", False, repr(error))


def body(app_process, settings, heard):
    app = yield from until(20, lambda: reader.application(app_process.pid))
    if not check("the program is on the accessibility bus", app is not None):
        return
    yield from section("the first run", first_run(app, heard))
    counter = reader.window(app, COUNTER)
    if counter is None:
        return
    yield from section("the counter window", counter_window(counter, heard))
    yield from section("keep-on-top", keep_on_top(counter))
    yield from section("Show Year", show_year(app, counter, settings))
    yield from section("the selection on entry", selection_on_entry(app, heard))
    yield from section("the About box", about_box(app, heard))


def first_run(app, heard):
    # The options dialog over a counter window not yet shown.
    dialog = yield from until(10, lambda: reader.window(app, "Options"))
    counter = reader.window(app, COUNTER)
    if not check("the first run shows the options dialog, the counter window known but not shown",
                 dialog is not None and counter is not None and "showing" not in reader.states(counter),
                 [c.name for c in reader.children(app)]):
        return
    # Read as a screen reader does while the dialog is open: the counter's
    # states and its controls' are kept from here on.
    controls = reader.children(counter)
    for control in [counter] + controls:
        reader.states(control)
    heard += ["First-run options dialog:"] + reader.describe(dialog)
    yield from pause(0.5)
    key("Return")  # Done, the default button
    shown = lambda node: {"showing", "visible"} <= reader.states(node)
    all_shown = yield from until(5, lambda: all(shown(c) for c in [counter] + controls))
    check("after the first run's Done the counter window and its controls are showing and visible",
          all_shown, *["%s: %s" % (c.name or c.getRoleName(), sorted(reader.states(c))) for c in [counter] + controls])



def counter_window(counter, heard):
    yield from pause(0.5)
    heard += ["Counter window:"] + reader.describe(counter)
    described = [c.description for c in reader.children(counter)]
    check("the counter is read the interval first: day count, time, message",
          described[:3] == ["Days counted", "Time counted", "Message"], described)
    days = reader.find(counter, description="Days counted")
    time_label = reader.find(counter, description="Time counted")
    first = reader.text(time_label)
    yield from pause(1.1)
    second = reader.text(time_label)
    check("the counter's time, read twice a second apart, differs",
          re.fullmatch(r"\d\d:\d\d:\d\d", first) is not None and first != second, (first, second))
    check("the day count is read as the window shows it",
          re.fullmatch(r"\d+ Days", reader.text(days)) is not None, reader.text(days))



def keep_on_top(counter):
    # Heard on the picture.
    picture = reader.find(counter, name="Keep on top: double-click")
    checked = lambda: "checked" in reader.states(picture)
    check("the picture is a check box that says keep-on-top is off",
          picture is not None and picture.getRole() == pyatspi.ROLE_CHECK_BOX and not checked(),
          (picture.getRoleName(), sorted(reader.states(picture))) if picture else "no picture")
    key("ctrl+t")
    on = yield from until(3, checked)
    key("ctrl+t")
    off = yield from until(3, lambda: not checked())
    check("Ctrl+T checks the picture and Ctrl+T again unchecks it", on and off, (on, off))
    reader.act(picture, "Toggle")
    on = yield from until(3, checked)
    reader.act(picture, "Toggle")
    off = yield from until(3, lambda: not checked())
    check("the picture's action toggles keep-on-top as its double-click does", on and off, (on, off))



def show_year(app, counter, settings):
    # Its action does what its click does.
    days = reader.find(counter, description="Days counted")
    reader.act(reader.find(counter, name="Setup"), "Press")
    dialog = yield from until(5, lambda: reader.window(app, "Options"))
    if not check("Setup's action opens the options dialog", dialog is not None):
        return
    year = reader.find(dialog, name="Show Year")
    check("Show Year is an unchecked check box", year is not None and "checked" not in reader.states(year))
    reader.act(year, "Toggle")
    yield from pause(0.6)  # the counter's next ticks
    shown = reader.text(days) if days is not None else "(no day count)"
    reader.act(reader.find(dialog, name="Done"), "Press")
    closed = yield from until(5, lambda: reader.window(app, "Options") is None)
    stored = open(settings, encoding="utf-8").read() if os.path.exists(settings) else ""
    check("after Show Year's action, Done's action closes the dialog and stores the years shown",
          closed and '"ifShowYear"="1"' in stored, stored)
    check("Show Year's action shows the years on the counter before Done",
          re.fullmatch(r"\d+ Years?, \d+ Days?", shown) is not None, shown)


def selection_on_entry(app, heard):
    # Read as a screen reader reads it.
    key("space")  # Setup has the focus
    dialog = yield from until(5, lambda: reader.window(app, "Options"))
    if not check("Setup opens the options dialog again", dialog is not None):
        return
    focused = lambda name: reader.find(dialog, name=name) is not None and \
        "focused" in reader.states(reader.find(dialog, name=name))
    # From "Specific Time": year, month, day, the selected PM, hour, minute.
    for steps, box, shown_text in ((1, "Source year", "1981"), (4, "Source hour", "1"), (1, "Source minute", "00")):
        key(*["Tab"] * steps)
        entered = yield from until(3, lambda: focused(box))
        yield from pause(0.2)
        node = reader.find(dialog, name=box)
        t = node.queryText()
        selection = t.getSelection(0) if t.getNSelections() == 1 else None
        read = reader.read_runs(node, *selection) if selection else None
        check("entering %s, a screen reader reads %r selected" % (box, shown_text),
              entered and selection == (0, len(shown_text)) and read == shown_text,
              "selection %s, read %r" % (selection, read))
    heard += ["Options dialog:"] + reader.describe(dialog)
    key("Return")
    yield from until(5, lambda: reader.window(app, "Options") is None)



def about_box(app, heard):
    key("F1")
    box = yield from until(5, lambda: reader.window(app, "About"))
    if not check("F1 opens the About box", box is not None):
        return
    heard += ["About box:"] + reader.describe(box)
    first_read = [(c.name, c.description) for c in reader.children(box)[:2]]
    check("the About box is read the program's name first, then its version",
          first_read == [("Spanwright", "Program name"), ("V. 1.3", "Version")], first_read)
    texts = [c for c in reader.children(box) if c.getRole() == pyatspi.ROLE_LABEL]
    unread = [(c.name, c.description) for c in texts if not c.name or reader.text(c) != c.name]
    check("every text of the About box is read as it shows, by name and text interface",
          len(texts) == 8 and not unread, unread)
    key("Escape")


def main(argv):
    if len(argv) != 3:
        print("usage: x11_screen_reader_test.py PROGRAM OUTPUT-FOLDER", file=sys.stderr)
        return 2
    program, out = os.path.abspath(argv[1]), argv[2]
    os.makedirs(out, exist_ok=True)
    if not os.environ.get("DISPLAY"):
        print("needs an X server (tools/with-x)")
        return 77
    bus = reader.start_bus()
    if bus is None:
        print("needs a D-Bus session (dbus-run-session) and the accessibility bus (at-spi2-core)")
        return 77
    # Listening, as a screen reader does, makes the library keep what it read
    # and update it from the program's events.
    pyatspi.Registry.registerEventListener(lambda event: None, "object:state-changed", "object:property-change",
                                           "object:children-changed", "window:activate", "focus:")
    steps = session(program, out)
    started = time.monotonic()

    def next_step():
        try:
            wait = next(steps)
        except StopIteration:
            pyatspi.Registry.stop()
            return False
        except Exception as error:  # a failure of the test itself
            check("the test ran to its end", False, repr(error))
            pyatspi.Registry.stop()
            return False
        if time.monotonic() - started > 120:
            check("the test ran to its end", False, "over 120 s")
            steps.close()
            pyatspi.Registry.stop()
            return False
        GLib.timeout_add(int(wait * 1000), next_step)
        return False

    GLib.timeout_add(0, next_step)
    try:
        pyatspi.Registry.start()
    finally:
        reader.stop(bus)
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("all checks passed; what each window is heard as in %s/heard.txt" % out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
