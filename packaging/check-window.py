#!/usr/bin/python3
"""Starts the window and checks the first results it shows, read back over
the accessibility bus (AT-SPI) as a screen reader reads them.

    check-window.py PROGRAM EXPECTED

PROGRAM runs with the environment given (WINEPREFIX names the installation);
EXPECTED holds the names it must list at start, one a line, as pic-search
prints them with no minimums. Needs an X display and a D-Bus session
(xvfb-run, dbus-run-session). Waiting is only a bound for a hang: the check
passes the moment the list is right.
"""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import Atspi

HANG_LIMIT_SECONDS = 60
WINDOW_TITLE = "Find a PIC\u00ae supported by Orbis"
RESULT_LIST = "Matching devices"


def wait_for(what, probe):
    """probe() until it returns something other than None, within the bound."""
    end = time.monotonic() + HANG_LIMIT_SECONDS
    while True:
        found = probe()
        if found is not None:
            return found
        if time.monotonic() > end:
            raise SystemExit(f"check-window: {what} did not happen within {HANG_LIMIT_SECONDS} s")
        time.sleep(0.05)


def find(node, role, name):
    """The first accessible below node with this role and name, or None."""
    if node is None:
        return None
    if node.getRole() == role and node.name == name:
        return node
    for i in range(node.childCount):
        found = find(node.getChildAtIndex(i), role, name)
        if found is not None:
            return found
    return None


def application_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        application = desktop.getChildAtIndex(i)
        if application is not None and application.get_process_id() == pid:
            # Children and names are read afresh each time, never from a
            # cache filled before the window had them.
            application.set_cache_mask(Atspi.Cache.NONE)
            return application
    return None


def appeared(window):
    """The program's accessible once it is on the bus; a program that has
    ended before ends the wait at once rather than at the bound."""
    if window.poll() is not None:
        raise SystemExit(f"check-window: pic-search-tool ended (exit status {window.returncode}) "
                         "before its window appeared")
    return application_of(window.pid)


def window_of(application):
    for i in range(application.childCount):
        window = application.getChildAtIndex(i)
        if window is not None and window.name == WINDOW_TITLE:
            return window
    return None


def first_outcome(application):
    """("box", its text) once a box shows, ("list", the names) once the
    result list holds any, else None."""
    for i in range(application.childCount):
        child = application.getChildAtIndex(i)
        if child is not None and child.getRole() == pyatspi.ROLE_ALERT:
            return "box", box_text(child)
    main_window = window_of(application)
    result_list = find(main_window, pyatspi.ROLE_LIST, RESULT_LIST)
    if result_list is None or result_list.childCount == 0:
        return None
    return "list", [result_list.getChildAtIndex(i).name for i in range(result_list.childCount)]


def box_text(box):
    """The texts a box shows: its labels' names."""
    texts = []
    stack = [box]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        if node.getRole() == pyatspi.ROLE_LABEL and node.name:
            texts.append(node.name)
        stack.extend(node.getChildAtIndex(i) for i in reversed(range(node.childCount)))
    return " / ".join(texts) or box.name


def main():
    program, expected_file = sys.argv[1:3]
    with open(expected_file, encoding="utf-8") as f:
        expected = f.read().split()
    if not expected:
        raise SystemExit("check-window: nothing expected: the check would prove nothing")

    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    with tempfile.TemporaryFile() as log:
        window = subprocess.Popen([program], env=environment, stdout=log, stderr=log)
        try:
            application = wait_for("the window's appearing on the accessibility bus",
                                   lambda: appeared(window))
            # The list is filled in one go when the search ends; a box
            # (the installation not found, a file that cannot be read) ends
            # the wait too.
            outcome = wait_for("the first results' showing", lambda: first_outcome(application))
        finally:
            window.kill()
            window.wait()
            log.seek(0)
            output = log.read().decode(errors="replace")
            if output:
                print(f"pic-search-tool wrote:\n{output}", file=sys.stderr)

    kind, shown = outcome
    if kind == "box":
        raise SystemExit(f"check-window: the window shows a box: {shown}")
    if shown != expected:
        raise SystemExit("check-window: the window lists\n  " + " ".join(shown) +
                         "\nwhere pic-search lists\n  " + " ".join(expected))
    print(f"The window lists the {len(shown)} devices pic-search lists.")


if __name__ == "__main__":
    main()
