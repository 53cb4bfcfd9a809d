#!/usr/bin/python3
# An assistive tool for the accessibility test: it finds knobwork's
# application on the accessibility bus (through pyatspi, as a screen reader
# does) and does one thing, printing what it found, one fact per line, for
# the test to compare. Every wait polls the bus until the fact holds or a
# generous deadline passes.
#
#   atspi_probe.py tree TITLE            the frame's tree: role, name, states, value, text
#   atspi_probe.py operate TITLE         fills every control through the interfaces, presses Done
#   atspi_probe.py listen TITLE COUNT    the first COUNT events heard: focus gains, text
#                                        typed, marks and values changed
import sys
import time

import pyatspi
from gi.repository import GLib

DEADLINE = 30.0


def wait_for(condition, seconds=DEADLINE):
    end = time.monotonic() + seconds
    while True:
        try:
            value = condition()
        except Exception:  # the tree may change under the query
            value = None
        if value:
            return value
        if time.monotonic() > end:
            return None
        time.sleep(0.05)


def applications():
    desktop = pyatspi.Registry.getDesktop(0)
    return [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]


def find_frame(title):
    def look():
        for app in applications():
            if app is None or app.name != "knobwork":
                continue
            for i in range(app.childCount):
                frame = app.getChildAtIndex(i)
                if frame.getRole() == pyatspi.ROLE_FRAME and frame.name == title and frame.childCount:
                    return app, frame
        return None

    found = wait_for(look)
    if not found:
        print("no frame titled %r" % title)
        sys.exit(2)
    return found


STATES = [
    ("focusable", pyatspi.STATE_FOCUSABLE),
    ("focused", pyatspi.STATE_FOCUSED),
    ("enabled", pyatspi.STATE_ENABLED),
    ("showing", pyatspi.STATE_SHOWING),
    ("editable", pyatspi.STATE_EDITABLE),
    ("checkable", pyatspi.STATE_CHECKABLE),
    ("checked", pyatspi.STATE_CHECKED),
    ("selected", pyatspi.STATE_SELECTED),
    ("default", pyatspi.STATE_IS_DEFAULT),
    ("active", pyatspi.STATE_ACTIVE),
]


def describe(acc):
    parts = [acc.getRoleName(), repr(acc.name)]
    states = acc.getState()
    parts.append(",".join(name for name, state in STATES if states.contains(state)) or "-")
    interfaces = acc.get_interfaces()
    if "Value" in interfaces:
        value = acc.queryValue()
        parts.append("value=%g[%g..%g]" % (value.currentValue, value.minimumValue, value.maximumValue))
    if "Text" in interfaces:
        text = acc.queryText()
        parts.append("text=%r" % text.getText(0, -1))
    if "Action" in interfaces:
        action = acc.queryAction()
        parts.append("actions=" + ",".join(action.getName(i) for i in range(action.nActions)))
    if "Selection" in interfaces:
        selection = acc.querySelection()
        chosen = [selection.getSelectedChild(i).name for i in range(selection.nSelectedChildren)]
        parts.append("selection=%r" % chosen)
    return " ".join(parts)


def print_tree(acc, depth=0):
    print("  " * depth + describe(acc))
    for i in range(acc.childCount):
        print_tree(acc.getChildAtIndex(i), depth + 1)


def controls(frame):
    return [frame.getChildAtIndex(i) for i in range(frame.childCount)]


def first(frame, role, name=None):
    for acc in controls(frame):
        if acc.getRole() == role and (name is None or acc.name == name):
            return acc
    print("no %s named %r" % (pyatspi.Role(role), name))
    sys.exit(2)


def check(what, condition):
    if not wait_for(condition):
        print("not done: " + what)
        sys.exit(3)
    print("done: " + what)


def operate(title):
    app, frame = find_frame(title)
    field = first(frame, pyatspi.ROLE_TEXT)
    field.queryEditableText().setTextContents("typed by a tool")
    check("text", lambda: field.queryText().getText(0, -1) == "typed by a tool")
    field.queryEditableText().insertText(0, "not ", 4)
    check("insert", lambda: field.queryText().getText(0, -1) == "not typed by a tool")

    secret = first(frame, pyatspi.ROLE_PASSWORD_TEXT)
    secret.queryEditableText().setTextContents("s3cret")
    check("password", lambda: secret.queryText().getText(0, -1) == "\u2022" * 6)

    combo = first(frame, pyatspi.ROLE_COMBO_BOX)
    combo.querySelection().selectChild(2)
    check("pick", lambda: combo.querySelection().getSelectedChild(0).name == "Go")

    box = first(frame, pyatspi.ROLE_CHECK_BOX)
    was = box.getState().contains(pyatspi.STATE_CHECKED)
    box.queryAction().doAction(0)
    check("toggle", lambda: box.getState().contains(pyatspi.STATE_CHECKED) != was)

    slider = first(frame, pyatspi.ROLE_SLIDER)
    slider.queryValue().currentValue = 7
    check("slide", lambda: slider.queryValue().currentValue == 7)

    red = first(frame, pyatspi.ROLE_RADIO_BUTTON, "Red")
    green = first(frame, pyatspi.ROLE_RADIO_BUTTON, "Green")
    red.queryAction().doAction(0)
    check(
        "choose",
        lambda: red.getState().contains(pyatspi.STATE_CHECKED)
        and not green.getState().contains(pyatspi.STATE_CHECKED),
    )

    number = first(frame, pyatspi.ROLE_SPIN_BUTTON)
    number.queryValue().currentValue = 8
    check("number", lambda: number.queryText().getText(0, -1) == "8")

    first(frame, pyatspi.ROLE_PUSH_BUTTON, "DONE").queryAction().doAction(0)
    print("pressed: DONE")


def pump(condition, seconds=DEADLINE):
    """Runs the event loop (events reach the listeners through it) until the
    condition holds or the time is up."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while not condition() and time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.01)
    return condition()


def listen(title, count):
    """Prints what a reader hears, as it comes: focus gains, text typed,
    marks and values changed, until COUNT lines."""
    _, frame = find_frame(title)
    field = first(frame, pyatspi.ROLE_TEXT)
    combo = first(frame, pyatspi.ROLE_COMBO_BOX)
    check("first focus", lambda: field.getState().contains(pyatspi.STATE_FOCUSED))
    heard = []
    listening = False

    def hear(line):
        heard.append(line)
        if listening:
            print(line, flush=True)

    def on_event(event):
        if not (event.host_application and event.host_application.name == "knobwork"):
            return
        source = "%s %r" % (event.source.getRoleName(), event.source.name)
        if event.type == "object:state-changed:focused" and event.detail1:
            hear("focus " + source)
        elif event.type == "object:state-changed:checked":
            hear("checked %s %d" % (source, event.detail1))
        elif event.type.startswith("object:text-changed:insert"):
            hear("insert %s %r" % (source, event.any_data))
        elif event.type == "object:property-change:accessible-value":
            hear("value %s %g" % (source, event.source.queryValue().currentValue))

    kinds = [
        "object:state-changed:focused",
        "object:state-changed:checked",
        "object:text-changed:insert",
        "object:property-change:accessible-value",
    ]
    for kind in kinds:
        pyatspi.Registry.registerEventListener(on_event, kind)

    # The application learns of new listeners a little later: the focus is
    # moved by the tool's own requests until the move back to the field is
    # heard, and from then on every event reaches the listener.
    def heard_round_trip():
        del heard[:]
        combo.queryComponent().grabFocus()
        pump(lambda: heard, 1)
        field.queryComponent().grabFocus()
        return pump(lambda: heard and heard[-1].startswith("focus text"), 1)

    if not wait_for(heard_round_trip):
        print("no focus event heard")
        sys.exit(3)
    del heard[:]
    listening = True
    print("listening", flush=True)
    pump(lambda: len(heard) >= count)
    for kind in kinds:
        pyatspi.Registry.deregisterEventListener(on_event, kind)


def main():
    command = sys.argv[1]
    if command == "tree":
        _, frame = find_frame(sys.argv[2])
        print_tree(frame)
    elif command == "operate":
        operate(sys.argv[2])
    elif command == "listen":
        listen(sys.argv[2], int(sys.argv[3]))
    sys.stdout.flush()


if __name__ == "__main__":
    main()
