#!/usr/bin/python3
# Reads the calculator's secondary windows through the AT-SPI bus as a
# screen reader does: opens the menu window through the "Меню" key's action
# and from it the triangle solver, the fraction calculator and the graph
# window; expects a name on every field and button, and each window's
# message read as its text and announced when it changes.
#
#   secondary_windows_probe.py APPLICATION-NAME
import sys
import time

import pyatspi

from atspi_probe import press, text_of, wait_for

MAIN_PREFIX = "Velkor-"
MENU = "Меню и настройки"
TRIANGLES = "Решение треугольников"
FRACTIONS = "Дробный калькулятор"
GRAPHS = "Графики функций"


def application(app_name):
    for _ in range(200):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == app_name:
                return app
        time.sleep(0.05)
    return None


def window(app, prefix):
    for _ in range(200):
        for w in app:
            if w is not None and w.name.startswith(prefix) and w.getState().contains(pyatspi.STATE_SHOWING):
                return w
        time.sleep(0.05)
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def named(node, role, name):
    for d in descendants(node):
        if d.getRole() == role and d.name == name:
            return d
    return None


def set_text(node, text):
    node.queryEditableText().setTextContents(text)


def open_menu(app_name, main_prefix, menu_key_name, menu_title):
    """The program on the bus, its main window and the menu window opened with
    the menu key's action; or a reason why not."""
    app = application(app_name)
    if app is None:
        return None, None, None, "the program is not on the bus"
    main_window = window(app, main_prefix)
    if main_window is None:
        return app, None, None, "no main window named %r; the windows are %r" % (
            main_prefix, [w.name for w in app if w])
    menu_key = named(main_window, pyatspi.ROLE_PUSH_BUTTON, menu_key_name)
    if menu_key is None or not press(menu_key):
        return app, main_window, None, "no %s key to press" % menu_key_name
    menu = window(app, menu_title)
    if menu is None:
        return app, main_window, None, "the menu window did not open"
    return app, main_window, menu, None


def open_from_menu(app, menu, buttons, failures):
    """Presses each (caption, window title) button of the menu window; the
    windows that opened, by title (None for one that did not)."""
    windows = {}
    for caption, prefix in buttons:
        button = named(menu, pyatspi.ROLE_PUSH_BUTTON, caption)
        if button is None or not press(button):
            failures.append("no menu button %s to press" % caption)
            continue
        windows[prefix] = window(app, prefix)
        if windows[prefix] is None:
            failures.append("%s did not open" % prefix)
    return windows


def main():
    failures = []
    app, main_window, menu, why = open_menu(sys.argv[1], MAIN_PREFIX, "Меню", MENU)
    if why:
        print("FAIL: " + why)
        return 1

    heard = []

    def on_event(event):
        if event.source is not None:
            heard.append((event.type, event.source.name, event.source.description, event.source.getRole()))

    pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-name", "object:text-changed")

    windows = open_from_menu(app, menu, (("Треугольники", TRIANGLES), ("Дроби", FRACTIONS), ("Графики", GRAPHS)),
                             failures)

    # Every field and button has a name; the fraction calculator's fields
    # are named with its arithmetic and left out here.
    for prefix, w in windows.items():
        if w is None:
            continue
        for d in descendants(w):
            role = d.getRole()
            if role == pyatspi.ROLE_PUSH_BUTTON or (role == pyatspi.ROLE_TEXT and prefix != FRACTIONS):
                if not d.getState().contains(pyatspi.STATE_SHOWING):
                    continue
                if not d.name.strip():
                    failures.append("%s: a %s without a name" % (prefix, d.getRoleName()))
                else:
                    print("%s: [%s] \"%s\"" % (prefix, d.getRoleName(), d.name))

    # The triangle solver refuses 1, 1, 5: its message is read as its text
    # and announced.
    triangles = windows.get(TRIANGLES)
    if triangles is not None:
        for name, value in (("сторона a", "1"), ("сторона b", "1"), ("сторона c", "5")):
            field = named(triangles, pyatspi.ROLE_TEXT, name)
            if field is None:
                failures.append("the triangle solver has no field %s" % name)
            else:
                set_text(field, value)
        del heard[:]
        solve = named(triangles, pyatspi.ROLE_PUSH_BUTTON, "Решить")
        if solve is None or not press(solve):
            failures.append("no Решить to press")
        else:
            def refusal_heard():
                return any(t.startswith("object:property-change:accessible-name") and d == "сообщение" and n
                           for t, n, d, _ in heard)
            if not wait_for(refusal_heard):
                failures.append("the triangle solver's refusal was not announced (heard %r)" % heard)
            labels = [d for d in descendants(triangles)
                      if d.getRole() == pyatspi.ROLE_LABEL and d.description == "сообщение"]
            if len(labels) != 1:
                failures.append("the triangle solver has %d message labels" % len(labels))
            else:
                label = labels[0]
                print("triangle solver's message: \"%s\"" % label.name)
                # A label reads as its name (Qt gives it no text interface).
                shown = text_of(label)
                if not label.name or label.name == "сообщение" or (shown is not None and shown != label.name):
                    failures.append("the message reads %r, its text is %r" % (label.name, text_of(label)))

    # The fraction calculator's message stands in its decimal field.
    fractions = windows.get(FRACTIONS)
    if fractions is not None:
        fields = [d for d in descendants(fractions) if d.getRole() == pyatspi.ROLE_TEXT]
        if len(fields) < 7:
            failures.append("the fraction calculator shows %d fields" % len(fields))
        else:
            set_text(fields[1], "0")  # the first denominator
            del heard[:]
            count = named(fractions, pyatspi.ROLE_PUSH_BUTTON, "Считать!")
            if count is None or not press(count):
                failures.append("no Считать! to press")
            else:
                message = "неверный формат дроби (деление на нуль?)"

                def message_shown():
                    return any(text_of(f) == message for f in fields)

                if not wait_for(message_shown):
                    failures.append("the fraction calculator's fields read %r" % [text_of(f) for f in fields])
                elif not wait_for(lambda: any(t.startswith("object:text-changed") and r == pyatspi.ROLE_TEXT
                                              for t, _, _, r in heard)):
                    failures.append("the fraction calculator's message was not announced (heard %r)" % heard)
                else:
                    print("fraction calculator's message: \"%s\"" % message)

    pyatspi.Registry.deregisterEventListener(on_event, "object:property-change:accessible-name",
                                             "object:text-changed")
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
