"""Prints the windows and controls of one process as they stand on the accessibility bus (AT-SPI),
for the X adapter's window states and controls:
   atspi_windows.py PID
one line per object, tab-separated fields after the kind:
   window  title=T  rect=X Y W H  enabled=0|1  focus=0|1
   control window=T  role=R  name=N  place=X Y W H  text=TEXT  enabled=0|1  focus=0|1
           visible=0|1
rect in screen pixels, place in the window's client area; a window's focus is its own, none of its
controls' having it; TEXT is a text control's text with its lines joined by a literal \\r\\n, a
button's caption with its access key marked by "&" as the program gave it, a label's name.
Exits with 1 while the process has no application on the accessibility bus."""
import sys

import pyatspi

from atspi_app import application, children, walk

# The controls that the scenarios name; the fillers and scroll bars inside a memo are Qt's own.
CONTROL_ROLES = {"push button", "text", "label", "filler", "image"}


def flag(states, state):
    return "1" if states.contains(state) else "0"


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def access_key(node):
    """The letter that Alt presses the button with, from its action's key binding ("Alt+D")."""
    try:
        action = node.queryAction()
    except NotImplementedError:
        return ""
    for i in range(action.nActions):
        if action.getName(i) != "Press":
            continue
        binding = action.getKeyBinding(i)
        if binding.startswith("Alt+") and len(binding) == 5:
            return binding[-1]
    return ""


def text_of(node, role):
    if role == "text":
        text = node.queryText()
        return text.getText(0, -1).replace("\r\n", "\n").replace("\n", "\\r\\n")
    if role == "push button":
        key = access_key(node).lower()
        at = node.name.lower().find(key) if key else -1
        if at >= 0:
            return node.name[:at] + "&" + node.name[at:]
    return node.name


def controls(window, title, rect, out):
    # A memo's text is its own; what lies inside it is the memo's parts.
    for depth, node in walk(window, inside=lambda node: node.getRoleName() != "text"):
        role = node.getRoleName()
        if depth == 0 or role not in CONTROL_ROLES or (role == "filler" and not node.name):
            continue
        states = node.getState()
        x, y, w, h = extents(node)
        out.append("\t".join([
            "control", "window=" + title, "role=" + role, "name=" + node.name,
            "place=%d %d %d %d" % (x - rect[0], y - rect[1], w, h),
            "text=" + text_of(node, role),
            "enabled=" + flag(states, pyatspi.STATE_SENSITIVE),
            "focus=" + flag(states, pyatspi.STATE_FOCUSED),
            "visible=" + flag(states, pyatspi.STATE_SHOWING)]))


def main():
    app = application(int(sys.argv[1]))
    if app is None:
        return 1
    out = []
    for window in children(app):
        states = window.getState()
        rect = extents(window)
        out.append("\t".join([
            "window", "title=" + window.name, "rect=%d %d %d %d" % rect,
            "enabled=" + flag(states, pyatspi.STATE_SENSITIVE),
            "focus=" + flag(states, pyatspi.STATE_FOCUSED)]))
        controls(window, window.name, rect, out)
    print("\n".join(out))
    return 0


sys.exit(main())
