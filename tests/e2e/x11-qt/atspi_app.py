"""What the AT-SPI scripts beside it share: the application of one process on the accessibility
bus, and a walk through its objects as a screen reader reads them."""
import pyatspi


def application(pid):
    """The application of process PID on the accessibility bus, or None while it has none."""
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        try:
            if app.get_process_id() == pid:
                return app
        except Exception:
            # An application that has just left the bus no longer answers.
            continue
    return None


def children(node):
    """The children of node, but for those that left the tree while it was read."""
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child


def walk(node, inside=lambda node: True, depth=0):
    """Yields (depth, object) for node and every object below it, parents first; inside(object)
    tells whether the walk goes into that object's children."""
    yield depth, node
    if inside(node):
        for child in children(node):
            yield from walk(child, inside, depth + 1)
