#!/usr/bin/python3
# Reads the calculator through the AT-SPI bus as a screen reader does:
# prints the tree of its main window, presses 7, плюс, 2 through the keys'
# actions and expects the result row to read 9, announced as a change; then
# sets the base 16 through the radix dialog (answered from the X keyboard)
# and expects the label of the base to read 16, announced as well.
#
#   atspi_probe.py APPLICATION-NAME
import subprocess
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


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return True
    return False


def wait_for(condition, seconds=10):
    """Runs the main loop (so that events arrive) until condition() holds."""
    loop = GLib.MainLoop()

    def poll():
        if condition():
            loop.quit()
            return False
        return True

    GLib.timeout_add(50, poll)
    GLib.timeout_add_seconds(seconds, loop.quit)
    loop.run()
    return condition()


def set_base(window, base, failures):
    """Shows the radix keys through the "Основание" key, presses "Ввести
    систему счисления" and types the base into the dialog it opens, from
    the X keyboard."""
    panel_key = child_named(window, pyatspi.ROLE_PUSH_BUTTON, "Основание")
    if panel_key is None or not press(panel_key):
        failures.append("no key Основание to press")
        return
    button_name = "Ввести систему счисления"
    if not wait_for(lambda: (lambda b: b is not None and showing(b))(child_named(window, pyatspi.ROLE_PUSH_BUTTON,
                                                                                   button_name))):
        failures.append("no button %s on show" % button_name)
        return
    if not press(child_named(window, pyatspi.ROLE_PUSH_BUTTON, button_name)):
        failures.append("%s has no Press action" % button_name)
        return
    app = window.getApplication()

    def dialog():
        for other in app:
            if other is not None and other.name == "Установка системы счисления" and showing(other):
                return other
        return None

    if not wait_for(lambda: dialog() is not None and dialog().getState().contains(pyatspi.STATE_ACTIVE)):
        failures.append("the radix dialog did not open and take the keyboard")
        return
    # The dialog's X window takes the keyboard; its field's text is selected.
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "velkor-calc"], capture_output=True,
                         text=True).stdout.split()
    named = [i for i in ids if subprocess.run(["xdotool", "getwindowname", i], capture_output=True,
                                              text=True).stdout.strip() == "Установка системы счисления"]
    if not named:
        failures.append("no X window of the radix dialog among %r" % ids)
        return
    # (Typed without naming the window: xdotool would send events to a named
    # window, which Qt ignores, instead of typing them.)
    if subprocess.call(["xdotool", "windowfocus", "--sync", named[0]], timeout=30) != 0 or \
            subprocess.call(["xdotool", "type", "--delay", "40", str(base)], timeout=30) != 0 or \
            subprocess.call(["xdotool", "key", "Return"], timeout=30) != 0:
        failures.append("xdotool could not type into the radix dialog")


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

    # The base, shown beside the rows, read as a label described "основание".
    base_mark = label_described(window, "основание")
    if base_mark is None:
        failures.append("no label described основание")
    else:
        if base_mark.name != "10" or text_of(base_mark) != "10":
            failures.append("the base reads %r (text %r), not '10'" % (base_mark.name, text_of(base_mark)))
        announced.clear()
        pyatspi.Registry.registerEventListener(on_change, "object:property-change:accessible-name")
        set_base(window, 16, failures)
        heard = wait_for(lambda: text_of(base_mark) == "16" and
                         any(d == "основание" and n == "16" for _, d, n in announced))
        pyatspi.Registry.deregisterEventListener(on_change, "object:property-change:accessible-name")
        print("After base 16: the base reads \"%s\"" % text_of(base_mark))
        if not heard:
            failures.append("the base reads %r, announced: %r" % (text_of(base_mark), announced))
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
