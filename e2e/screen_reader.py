#!/usr/bin/python3
# The program as a screen reader hears it over AT-SPI (pyatspi, the library
# Orca reads with): the program's windows and controls, their texts as the
# text interface gives them, and the bus that carries them. Imported by
# x11_screen_reader_test.py; from the shell:
#   screen_reader.py text PID DESCRIPTION   prints the text of the control
#                                           of program PID described so
#   screen_reader.py tree PID               prints every window's tree
# Exits 3 when the program or the control cannot be found within 10 s.
import os
import subprocess
import sys
import time

import pyatspi

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def start_bus():
    """Starts the accessibility bus of this D-Bus session and returns its
    process, or None where at-spi2-core is missing."""
    if not os.access(LAUNCHER, os.X_OK) or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        return None
    bus = subprocess.Popen([LAUNCHER, "--launch-immediately"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    return bus


def stop(process):
    if process is not None and process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def application(pid):
    """The program of that process id as AT-SPI lists it, or None."""
    desktop = pyatspi.Registry.getDesktop(0)
    for k in range(desktop.childCount):
        try:
            app = desktop.getChildAtIndex(k)
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def children(node):
    try:
        return [node.getChildAtIndex(k) for k in range(node.childCount)]
    except Exception:
        return []


def walk(node):
    yield node
    for child in children(node):
        if child is not None:
            yield from walk(child)


def find(node, name=None, description=None, role=None):
    """The first control below node with that name, description and role
    (pyatspi.ROLE_...), those given."""
    for candidate in walk(node):
        try:
            if name is not None and candidate.name != name:
                continue
            if description is not None and candidate.description != description:
                continue
            if role is not None and candidate.getRole() != role:
                continue
            return candidate
        except Exception:
            continue
    return None


def window(app, name):
    for child in children(app):
        if child is not None and child.name == name:
            return child
    return None


def text(node):
    """What the text interface gives: the whole text, asked for now."""
    t = node.queryText()
    return t.getText(0, -1)


def read_runs(node, start, end):
    """The text from start to end as a screen reader reads it: run by run of
    its text attributes (Orca joins the runs of one language and reads each
    run's characters)."""
    t = node.queryText()
    read = ""
    offset = start
    while offset < end:
        _, run_start, run_end = t.getAttributeRun(offset, False)
        run_start, run_end = max(run_start, offset), min(run_end, end)
        if run_end <= run_start:
            return read + "<empty run at %d>" % offset
        read += t.getText(run_start, run_end)
        offset = run_end
    return read


def states(node):
    return {pyatspi.stateToString(s) for s in node.getState().getStates()}


def actions(node):
    try:
        a = node.queryAction()
    except NotImplementedError:
        return []
    return [a.getName(k) for k in range(a.nActions)]


def act(node, action):
    a = node.queryAction()
    for k in range(a.nActions):
        if a.getName(k) == action:
            return a.doAction(k)
    raise LookupError("no action %r on %s (has %s)" % (action, node.name, actions(node)))


def describe(node, depth=0):
    """One line per control: role, name, description, text, states and
    actions, indented by depth."""
    lines = []
    try:
        line = "%s[%s] %r" % ("  " * depth, node.getRoleName(), node.name)
        if node.description:
            line += " description %r" % node.description
        try:
            line += " text %r" % text(node)
        except NotImplementedError:
            pass
        shown = sorted(states(node) & {"checked", "checkable", "focused", "selected", "editable"})
        if shown:
            line += " (%s)" % ", ".join(shown)
        if actions(node):
            line += " actions " + ", ".join(actions(node))
        lines.append(line)
    except Exception as error:
        lines.append("%s<gone: %s>" % ("  " * depth, error))
        return lines
    for child in children(node):
        if child is not None:
            lines += describe(child, depth + 1)
    return lines


def wait_for(seconds, probe):
    deadline = time.monotonic() + seconds
    while True:
        try:
            found = probe()
        except Exception:
            found = None
        if found or time.monotonic() > deadline:
            return found
        time.sleep(0.05)


def main(argv):
    if len(argv) < 3 or argv[1] not in ("text", "tree"):
        print(__doc__ if __doc__ else "usage: screen_reader.py text PID DESCRIPTION | tree PID", file=sys.stderr)
        return 2
    pid = int(argv[2])
    app = wait_for(10, lambda: application(pid))
    if app is None:
        print("no program of process %d on the accessibility bus" % pid, file=sys.stderr)
        return 3
    if argv[1] == "tree":
        print("\n".join(describe(app)))
        return 0
    control = wait_for(10, lambda: find(app, description=argv[3]))
    if control is None:
        print("no control described %r" % argv[3], file=sys.stderr)
        return 3
    print(text(control))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
