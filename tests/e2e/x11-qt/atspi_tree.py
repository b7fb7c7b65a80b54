"""Prints the accessibility tree of one process as a screen reader sees it over AT-SPI:
   atspi_tree.py PID
one line per object, "role|name|description", indented by two spaces a level. Exits with 1 while
the process has no application on the accessibility bus yet."""
import sys

from atspi_app import application, walk


def main():
    app = application(int(sys.argv[1]))
    if app is None:
        return 1
    print("\n".join("%s%s|%s|%s" % ("  " * depth, node.getRoleName(), node.name, node.description)
                    for depth, node in walk(app)))
    return 0


sys.exit(main())
