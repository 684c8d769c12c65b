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
PLOT_SETTINGS = "Настройки графика"
# A window's message line is a label with this description.
MESSAGE = "сообщение"
FRACTION_CONTROLS = (
    (pyatspi.ROLE_TEXT, "числитель 1"),
    (pyatspi.ROLE_TEXT, "знаменатель 1"),
    (pyatspi.ROLE_TEXT, "числитель 2"),
    (pyatspi.ROLE_TEXT, "знаменатель 2"),
    (pyatspi.ROLE_TEXT, "числитель результата"),
    (pyatspi.ROLE_TEXT, "знаменатель результата"),
    (pyatspi.ROLE_TEXT, "десятичное значение"),
    (pyatspi.ROLE_PUSH_BUTTON, "результат в первую дробь"),
    (pyatspi.ROLE_PUSH_BUTTON, "результат во вторую дробь"),
)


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


def check_message(w, what, heard, failures):
    """The window's one message label, after a refusal: announced, and read
    as its own text (not as "сообщение")."""
    def refusal_heard():
        return any(t.startswith("object:property-change:accessible-name") and d == MESSAGE and n
                   for t, n, d, _ in heard)
    if not wait_for(refusal_heard):
        failures.append("%s: the refusal was not announced (heard %r)" % (what, heard))
    labels = [d for d in descendants(w) if d.getRole() == pyatspi.ROLE_LABEL and d.description == MESSAGE]
    if len(labels) != 1:
        failures.append("%s has %d message labels" % (what, len(labels)))
        return
    label = labels[0]
    print("%s: message \"%s\"" % (what, label.name))
    # A label reads as its name; where it also has a text interface, the
    # text is the same.
    shown = text_of(label)
    if not label.name.strip() or label.name == MESSAGE or (shown is not None and shown != label.name):
        failures.append("%s: the message reads %r, its text is %r" % (what, label.name, shown))


def refuse(w, what, texts, button, heard, failures):
    """Types the (field name, text) pairs into the window, presses the
    button, and checks the refusal's message."""
    for name, value in texts:
        field = named(w, pyatspi.ROLE_TEXT, name)
        if field is None:
            failures.append("%s has no field %s" % (what, name))
        else:
            set_text(field, value)
    del heard[:]
    pressed = named(w, pyatspi.ROLE_PUSH_BUTTON, button)
    if pressed is None or not press(pressed):
        failures.append("%s: no %s to press" % (what, button))
    else:
        check_message(w, what, heard, failures)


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

    # Every field and button has a name.
    for prefix, w in windows.items():
        if w is None:
            continue
        for d in descendants(w):
            role = d.getRole()
            if role in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT):
                if not d.getState().contains(pyatspi.STATE_SHOWING):
                    continue
                if not d.name.strip():
                    failures.append("%s: a %s without a name" % (prefix, d.getRoleName()))
                else:
                    print("%s: [%s] \"%s\"" % (prefix, d.getRoleName(), d.name))
    # The fraction calculator's fields and its two copy buttons are named for
    # what they hold and do.
    fractions = windows.get(FRACTIONS)
    if fractions is not None:
        for role, name in FRACTION_CONTROLS:
            if named(fractions, role, name) is None:
                kind = "field" if role == pyatspi.ROLE_TEXT else "button"
                failures.append("the fraction calculator has no %s named %s" % (kind, name))

    # The triangle solver refuses 1, 1, 5: its message is read as its text
    # and announced.
    triangles = windows.get(TRIANGLES)
    if triangles is not None:
        refuse(triangles, "the triangle solver", (("сторона a", "1"), ("сторона b", "1"), ("сторона c", "5")),
               "Решить", heard, failures)

    # The graph settings refuse a range whose end is not above its start.
    graphs = windows.get(GRAPHS)
    if graphs is not None:
        settings_button = named(graphs, pyatspi.ROLE_PUSH_BUTTON, "Настройки")
        if settings_button is None or not press(settings_button):
            failures.append("no Настройки to press")
        else:
            settings = window(app, PLOT_SETTINGS)
            if settings is None:
                failures.append("the graph settings did not open")
            else:
                refuse(settings, "the graph settings", (("x от", "5"), ("x до", "1")), "Ввёл!", heard, failures)
                keep = named(settings, pyatspi.ROLE_PUSH_BUTTON, "Оставить как есть")
                if keep is not None:
                    press(keep)

    # The fraction calculator's message stands in its decimal field.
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
