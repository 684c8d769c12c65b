#!/usr/bin/python3
# Reads the calculator through the AT-SPI bus as a screen reader does:
# prints the tree of its main window, presses 7, плюс, 2 through the keys'
# actions and expects the result row to read 9, announced as a change.
#
#   atspi_probe.py APPLICATION-NAME
import sys
import time

import pyatspi
from gi.repository import GLib

WINDOW_PREFIX = "Velkor-"


def find_window(app_name):
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(200):
        for app in desktop:
            if app is None or app.name != app_name:
                continue
            for window in app:
                if window is not None and window.name.startswith(WINDOW_PREFIX):
                    return window
        time.sleep(0.05)
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, -1)
    except NotImplementedError:
        return None


def print_tree(node, depth=0):
    line = "  " * depth + "[%s] \"%s\"" % (node.getRoleName(), node.name)
    if node.description:
        line += " (%s)" % node.description
    shown = text_of(node)
    if shown is not None and node.getRole() == pyatspi.ROLE_LABEL:
        line += " text \"%s\"" % shown
    try:
        actions = node.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        if names:
            line += " actions: " + ", ".join(names)
    except NotImplementedError:
        pass
    if not node.getState().contains(pyatspi.STATE_ENABLED):
        line += " (disabled)"
    print(line)
    for child in node:
        if child is not None and showing(child):
            print_tree(child, depth + 1)


def child_named(window, role, name):
    for child in window:
        if child is not None and child.getRole() == role and child.name == name:
            return child
    return None


def label_described(window, description):
    for child in window:
        if child is not None and child.getRole() == pyatspi.ROLE_LABEL and child.description == description:
            return child
    return None


def main():
    app_name = sys.argv[1]
    window = find_window(app_name)
    if window is None:
        names = [a.name for a in pyatspi.Registry.getDesktop(0) if a is not None]
        print("FAIL: no window of %s on the bus (applications: %s)" % (app_name, names))
        return 1
    print("The main window as a screen reader sees it (showing children):")
    print_tree(window)

    failures = []
    result_row = label_described(window, "результат")
    if result_row is None:
        print("FAIL: no result row")
        return 1

    announced = []

    def on_change(event):
        if event.source is not None and event.source.getRole() == pyatspi.ROLE_LABEL:
            announced.append((event.type, event.source.description, event.source.name))

    pyatspi.Registry.registerEventListener(on_change, "object:property-change:accessible-name",
                                           "object:text-changed")
    for name in ["7", "плюс", "2"]:
        key = child_named(window, pyatspi.ROLE_PUSH_BUTTON, name)
        if key is None:
            failures.append("no push button named %s" % name)
            continue
        action = key.queryAction()
        press = [i for i in range(action.nActions) if action.getName(i) == "Press"]
        if not press:
            failures.append("%s has no Press action" % name)
            continue
        action.doAction(press[0])

    loop = GLib.MainLoop()

    def poll():
        if text_of(result_row) == "9" and any(d == "результат" and n == "9" for _, d, n in announced):
            loop.quit()
            return False
        return True

    GLib.timeout_add(50, poll)
    GLib.timeout_add_seconds(10, loop.quit)
    loop.run()
    pyatspi.Registry.deregisterEventListener(on_change, "object:property-change:accessible-name",
                                             "object:text-changed")

    shown = text_of(result_row)
    print("After 7, плюс, 2: the result row reads \"%s\"; the window's labels:" % shown)
    for child in window:
        if child is not None and child.getRole() == pyatspi.ROLE_LABEL and showing(child):
            print_tree(child, 1)
    if shown != "9":
        failures.append("the result row reads %r, not '9'" % shown)
    if not any(d == "результат" and n == "9" for _, d, n in announced):
        failures.append("the change of the result row to 9 was not announced (seen: %r)" % announced)
    two = child_named(window, pyatspi.ROLE_PUSH_BUTTON, "2")
    if two is not None and not two.getState().contains(pyatspi.STATE_ENABLED):
        failures.append("the key 2 is disabled in radix 10")
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
