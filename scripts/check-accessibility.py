#!/usr/bin/python3
"""Lists what a screen reader hears on Tarnwick's first tab, through the AT-SPI bus.

Run inside scripts/check-accessibility.sh, which starts the program on a private display
and session bus. Prints each control's role, name, description and label, then fails
when an editable control has neither a name nor a label."""
import sys
import time

import pyatspi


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
inputs = (pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_PUSH_BUTTON)
for node, depth in walk(app):
    role = node.getRole()
    if role not in inputs:
        continue
    name, label = node.name, label_of(node)
    print(f"{node.getRoleName():12} name={name!r:24} label={label!r:16} tip={node.description!r}")
    if not name and not label:
        unnamed += 1
print(f"{unnamed} unnamed controls")
sys.exit(1 if unnamed else 0)
