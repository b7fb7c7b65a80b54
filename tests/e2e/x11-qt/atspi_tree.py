"""Prints the accessibility tree of one process as a screen reader sees it over AT-SPI:
   atspi_tree.py PID
one line per object, "role|name|description", indented by two spaces a level. Exits with 1 while
the process has no application on the accessibility bus yet."""
import sys

import pyatspi


def walk(node, depth, out):
    out.append("%s%s|%s|%s" % ("  " * depth, node.getRoleName(), node.name, node.description))
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, out)


def main():
    pid = int(sys.argv[1])
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is None or app.get_process_id() != pid:
                continue
        except Exception:
            continue
        out = []
        walk(app, 0, out)
        print("\n".join(out))
        return 0
    return 1


sys.exit(main())
