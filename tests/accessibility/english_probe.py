#!/usr/bin/python3
# Reads the calculator through the AT-SPI bus under an English locale, as a
# screen reader does for a user without Russian: opens the menu window with
# the "Menu" key and from it the triangle solver, the fraction calculator
# and the graph window; expects every name and description of every window
# in English (not one Cyrillic letter), the keys and fields by their English
# names, and a refusal read in English.
#
#   english_probe.py APPLICATION-NAME
import re
import sys

import pyatspi

from atspi_probe import text_of
from secondary_windows_probe import descendants, named, open_from_menu, open_menu, press, set_text, wait_for

MAIN_PREFIX = "Velkor calculator"
MENU = "Menu and settings"
OPENED = (("Triangles", "Solving triangles"), ("Fractions", "Fraction calculator"), ("Graphs", "Function graphs"))
CYRILLIC = re.compile("[\u0400-\u04ff]")


def main():
    failures = []
    app, main_window, menu, why = open_menu(sys.argv[1], MAIN_PREFIX, "Menu", MENU)
    if why:
        print("FAIL: " + why)
        return 1
    windows = {"main window": main_window, MENU: menu}
    windows.update(open_from_menu(app, menu, OPENED, failures))

    # Not one Cyrillic letter in a name or a description.
    read = 0
    for prefix, w in windows.items():
        if w is None:
            continue
        for node in [w] + list(descendants(w)):
            read += 1
            for what, text in (("name", node.name), ("description", node.description)):
                if text and CYRILLIC.search(text):
                    failures.append("%s: the %s of a %s is %r" % (prefix, what, node.getRoleName(), text))
    print("read %d objects" % read)

    triangles = windows.get("Solving triangles")
    if triangles is not None:
        for name, value in (("side a", "1"), ("side b", "1"), ("side c", "5")):
            field = named(triangles, pyatspi.ROLE_TEXT, name)
            if field is None:
                failures.append("the triangle solver has no field %s" % name)
            else:
                set_text(field, value)
        solve = named(triangles, pyatspi.ROLE_PUSH_BUTTON, "Solve")
        message = "A triangle cannot have such sides: every side must be shorter than the sum of the other two."
        if solve is None or not press(solve):
            failures.append("no Solve to press")
        elif not wait_for(lambda: any(d.getRole() == pyatspi.ROLE_LABEL and d.description == "message"
                                      and d.name == message for d in descendants(triangles))):
            failures.append("the triangle solver's refusal does not read %r: %r" % (
                message, [d.name for d in descendants(triangles) if d.description == "message"]))
        else:
            print("triangle solver's message: \"%s\"" % message)

    fractions = windows.get("Fraction calculator")
    if fractions is not None:
        fields = [d for d in descendants(fractions) if d.getRole() == pyatspi.ROLE_TEXT]
        calculate = named(fractions, pyatspi.ROLE_PUSH_BUTTON, "Calculate!")
        if len(fields) < 7 or calculate is None:
            failures.append("the fraction calculator shows %d fields and %s Calculate!" % (
                len(fields), "a" if calculate else "no"))
        else:
            set_text(fields[1], "0")  # the first denominator
            press(calculate)
            message = "invalid fraction format (division by zero?)"
            if not wait_for(lambda: any(text_of(f) == message for f in fields)):
                failures.append("the fraction calculator's fields read %r" % [text_of(f) for f in fields])
            else:
                print("fraction calculator's message: \"%s\"" % message)

    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
