#!/usr/bin/python3
"""Lists what a screen reader hears on the tab Tarnwick opens, through the AT-SPI bus.

Run inside scripts/check-accessibility.sh, which starts the program on a private display
and session bus with a saved game (the first argument) on its command line. Prints each
control's role, name, description and label, and fails when an editable control has
neither a name nor a label. Then reads the status line, presses Save as a screen reader's
user would, and fails unless the status line says so and its change was announced. Last, opens
Edit, Max This Character, and fails unless the status line says what it did; then Edit,
Changes..., and fails unless its list of changes, holding those, is on the bus under its name."""
import sys
import time

import pyatspi
from gi.repository import GLib


def find_app():
    for _ in range(50):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name.lower().startswith("tarnwick"):
                return app
        time.sleep(0.2)
    return None


def walk(node, depth=0):
    yield node, depth
    for child in node:
        if child is not None:
            yield from walk(child, depth + 1)


def label_of(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return relation.getTarget(0).name
    return ""


app = find_app()
if app is None:
    sys.exit("Tarnwick did not appear on the accessibility bus")
unnamed = 0
inputs = (pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_PUSH_BUTTON,
          pyatspi.ROLE_CHECK_BOX)
for node, depth in walk(app):
    role = node.getRole()
    if role not in inputs or not node.getState().contains(pyatspi.STATE_SHOWING):
        continue
    name, label = node.name, label_of(node)
    print(f"{node.getRoleName():12} name={name!r:24} label={label!r:16} tip={node.description!r}")
    if not name and not label:
        unnamed += 1
print(f"{unnamed} unnamed controls")


def find(role, name=None):
    for node, _ in walk(app):
        if node.getRole() == role and (name is None or node.name == name) and \
                node.getState().contains(pyatspi.STATE_SHOWING):
            return node
    return None


def wait_for(condition, seconds=5.0):
    end = time.time() + seconds
    while time.time() < end:
        if condition():
            return True
        time.sleep(0.1)
    return False


saved_game = sys.argv[1]
failures = 0 if not unnamed else 1
status = find(pyatspi.ROLE_STATUS_BAR)
if status is None:
    sys.exit("no status line on the bus")
print(f"status line: {status.name!r}")
if status.name != saved_game + " successfully loaded!":
    print("the status line does not say the saved game was loaded")
    failures += 1

heard = []
pyatspi.Registry.registerEventListener(
    lambda event: heard.append(event.source.name),
    "object:property-change:accessible-name")
save = find(pyatspi.ROLE_PUSH_BUTTON, "Save")
save.queryAction().doAction(0)
said = saved_game + " successfully saved..."
if not wait_for(lambda: find(pyatspi.ROLE_STATUS_BAR).name == said):
    print("the status line did not say the save")
    failures += 1


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass
    return said in heard


if not wait_for(pump):
    print("the status line's change was not announced")
    failures += 1
print(f"announced: {heard!r}")


def find_anywhere(role, name):
    for node, _ in walk(app):
        if node.getRole() == role and node.name == name:
            return node
    return None


# "Max This Character" makes changes for the review to list, and says so on the status line.
maximum = find_anywhere(pyatspi.ROLE_MENU_ITEM, "Max This Character")
if maximum is None:
    print("no Max This Character in the menus")
    failures += 1
else:
    maximum.queryAction().doAction(0)
    if not wait_for(lambda: find(pyatspi.ROLE_STATUS_BAR).name.startswith("Max This Character")):
        print("Max This Character did not say what it did")
        failures += 1
    print(f"status line: {find(pyatspi.ROLE_STATUS_BAR).name!r}")

changes = find_anywhere(pyatspi.ROLE_MENU_ITEM, "Changes...")
if changes is None:
    print("no Changes... in the menus")
    failures += 1
else:
    try:
        changes.queryAction().doAction(0)
    except GLib.GError:
        pass  # the dialog is modal: its entry answers only once it closes
    if wait_for(lambda: find(pyatspi.ROLE_LIST, "Changes not saved") is not None):
        listed = find(pyatspi.ROLE_LIST, "Changes not saved")
        print(f"changes: {listed.name!r} {listed.description!r}, {listed.childCount} lines")
        if maximum is not None and listed.childCount == 0:
            print("the review lists none of the changes Max This Character made")
            failures += 1
        warnings = find(pyatspi.ROLE_LIST, "Warnings")
        if warnings is not None:
            print(f"warnings: {warnings.description!r}, {warnings.childCount} lines")
        close = find(pyatspi.ROLE_PUSH_BUTTON, "Close")
        if close is not None:
            close.queryAction().doAction(0)
    else:
        print("the list of changes is not on the bus")
        failures += 1
sys.exit(1 if failures else 0)
