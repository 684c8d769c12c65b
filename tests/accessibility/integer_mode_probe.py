#!/usr/bin/python3
# Reads the integer mode through the AT-SPI bus as a screen reader does:
# opens the bitwise panel, switches the mode on with "Целые числа", and
# expects the bits as buttons "бит 0" ... "бит 63" whose checked state
# is the entry's bits, a bit pressed to change the entry, the base strip's
# labels to read the digits with their radix as description, the point to be
# disabled and the overflow label to say "переполнение", announced.
#
#   integer_mode_probe.py APPLICATION-NAME
import sys

import pyatspi

from atspi_probe import find_window, showing, wait_for

# A bit is a toggle button; Qt 6 hands a checkable button to AT-SPI as a
# check box, with its checked state.
BIT_ROLES = (pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX)


def text_of(node):
    # A label's name is its text.
    return node.name


def every_node(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from every_node(child)


def find(window, accept):
    for node in every_node(window):
        if showing(node) and accept(node):
            return node
    return None


def named(window, role, name):
    return find(window, lambda n: n.getRole() == role and n.name == name)


def described(window, description):
    return find(window, lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.description == description)


def act(node, preferred=("Toggle", "Press")):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in preferred:
        if wanted in names:
            action.doAction(names.index(wanted))
            return True
    return False


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def main():
    window = find_window(sys.argv[1])
    if window is None:
        print("FAIL: no main window on the bus")
        return 1
    failures = []

    def press_key(name):
        key = named(window, pyatspi.ROLE_PUSH_BUTTON, name)
        if key is None or not act(key, ("Press",)):
            failures.append("cannot press %s" % name)

    press_key("Функции")
    if not wait_for(lambda: named(window, pyatspi.ROLE_PUSH_BUTTON, "Побитовые") is not None):
        print("FAIL: \"Побитовые\" does not show after \"Функции\"")
        return 1
    press_key("Побитовые")
    box = None
    if wait_for(lambda: named(window, pyatspi.ROLE_CHECK_BOX, "Целые числа") is not None):
        box = named(window, pyatspi.ROLE_CHECK_BOX, "Целые числа")
    if box is None:
        print("FAIL: no check box \"Целые числа\" with the bitwise panel")
        return 1
    act(box)
    bits = {}

    def all_bits():
        bits.clear()
        for node in every_node(window):
            if node.getRole() in BIT_ROLES and node.name.startswith("бит ") and showing(node):
                bits[node.name] = node
        return len(bits) == 64

    if not wait_for(all_bits):
        print("FAIL: the bit view shows %d toggle buttons named \"бит N\", not 64" % len(bits))
        return 1
    print("The bit view reads: " + ", ".join(sorted(bits, key=lambda n: -int(n.split()[1]))[:6]) + " ...")
    panel = named(window, pyatspi.ROLE_PANEL, "Биты")
    if panel is None:
        failures.append("no panel named \"Биты\"")
    press_key("5")
    if not wait_for(lambda: checked(bits["бит 0"]) and checked(bits["бит 2"]) and not checked(bits["бит 1"])):
        failures.append("after 5 the bits 0 and 2 do not read checked")
    act(bits["бит 1"])
    decimal = described(window, "десятичное")
    if decimal is None:
        failures.append("no label described \"десятичное\"")
    elif not wait_for(lambda: text_of(decimal) == "7"):
        failures.append("after a press on \"бит 1\" the decimal label reads %r, not '7'" % text_of(decimal))
    for description, expected in [("шестнадцатеричное", "7"), ("восьмеричное", "7"), ("двоичное", "111")]:
        label = described(window, description)
        shown = None if label is None else text_of(label)
        print("The label described \"%s\" reads \"%s\"" % (description, shown))
        if shown != expected:
            failures.append("the label described %r reads %r, not %r" % (description, shown, expected))
    point = named(window, pyatspi.ROLE_PUSH_BUTTON, "точка")
    if point is None or point.getState().contains(pyatspi.STATE_ENABLED):
        failures.append("the point key does not read disabled in the integer mode")

    announced = []

    def on_change(event):
        source = event.source
        if source is not None and source.getRole() == pyatspi.ROLE_LABEL:
            announced.append((source.description, source.name))

    pyatspi.Registry.registerEventListener(on_change, "object:property-change:accessible-name")
    size = named(window, pyatspi.ROLE_RADIO_BUTTON, "8 бит")
    if size is None:
        failures.append("no radio button \"8 бит\"")
    else:
        act(size, ("Press", "Toggle"))
    press_key("Сброс")
    for name in ["1", "2", "7", "плюс", "1"]:
        press_key(name)
    overflow = described(window, "переполнение")
    if overflow is None:
        failures.append("no label described \"переполнение\"")
    elif not wait_for(lambda: overflow.name == "переполнение" and ("переполнение", "переполнение") in announced):
        failures.append("127 + 1 in 8 bits: the overflow label reads %r (heard: %r)" % (overflow.name, announced))
    else:
        print("127 + 1 in 8 bits: the label described \"переполнение\" reads \"%s\", announced" % overflow.name)
    pyatspi.Registry.deregisterEventListener(on_change, "object:property-change:accessible-name")

    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
