"""Tests of the browser session's line protocol (serve in session.py) over a stand-in for the
session, so that no browser is needed: every request gets one reply with its tag, also a request
the session does not know and one whose step fails with an exception that has no message.
  session_protocol_tests.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import session  # noqa: E402


class StandIn(session.Session):
    """The session's requests without an engine: do_echo answers, do_fail fails silently."""

    def __init__(self):  # pylint: disable=super-init-not-called
        self.log = open(os.devnull, "w")

    def take_output(self):
        pass

    def do_echo(self, *words):
        return list(words)

    def do_fail(self):
        raise RuntimeError()


def replies_to(*requests):
    read, write = os.pipe()
    os.write(write, "".join("%d\t%s\n" % (n, r) for n, r in enumerate(requests)).encode())
    os.close(write)
    out_read, out_write = os.pipe()
    with os.fdopen(out_write, "w") as out:
        session.serve(StandIn(), read, out)
    os.close(read)
    with os.fdopen(out_read) as out:
        return out.read().splitlines()


CASES = [
    ("a known request is answered with its lines", ("echo\ta\tb",), ["0 0 2", "a", "b"]),
    ("an unknown request is refused, and the session goes on",
     ("nonsense", "echo\tc"), ["0 1 1", "the session knows no request nonsense", "1 0 1", "c"]),
    ("a step that fails without a message is named by its kind, and the session goes on",
     ("fail", "echo\td"), ["0 1 1", "the browser failed: RuntimeError", "1 0 1", "d"]),
    ("an empty request is refused", ("",), ["0 1 1", "the session knows no empty request"]),
]


def main():
    passed = failed = 0
    for name, requests, expected in CASES:
        try:
            got = replies_to(*requests)
        except Exception as error:  # noqa: BLE001 - a session that dies fails the case
            got = ["raised %r" % error]
        ok = got == expected
        passed += ok
        failed += not ok
        print("%s: %s%s" % ("ok" if ok else "FAILED", name, "" if ok else " -> %r" % got))
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
