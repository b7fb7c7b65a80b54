"""One end-to-end scenario of the Qt program under weston (weston.py starts both):
  scenario.py SCENARIO
with QG58 (the program), E2E_REFERENCE (the program that shows the error report and the error
window with texts a test chooses), E2E_OUT (folder for logs and screenshots of failures) and
E2E_NAME (the test's name) in the environment. SCENARIO is one of
  start-up      (headless back end) the main window whole on the output, its client area the
                layout's, every control whole in it, the picture white
  curve         (X11 back end) the same, then Return draws the default curve's 80 pixels
  error-window  (X11 back end) a letter in eXlo and Alt+D show the error window whole, with the
                faulty entry's message; its close box closes it
  report        (X11 back end) equal X bounds and Alt+D show the default report with "Floating
                point division by zero."; Return closes it
  quit          (X11 back end) Alt+Q ends the program with exit code 0

weston places every window itself, where it likes, and no program can place its own: the checks
are of what a user sees, each window whole on the output with the client area the layout was
drawn for, wherever it stands. A window Qt draws the frame of has no outline of its own: the main
window is found by its picture, the error window and the report by their client areas, pixel for
pixel those of the reference windows shown alone before the program starts. Where two windows
could overlap, the test drags them apart by their title bars first, as a user would."""
import os
import signal
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from weston import (CONTROLS, DEFAULT_CURVE, ERROR_CLIENT, FACE, MAIN_CLIENT, MEMO,  # noqa: E402
                    MESSAGE, OUTPUT, PICTURE, Failure, Weston, log, wait_until)

BLUE = (0, 0, 255)
WHITE = (255, 255, 255)
X_LOW = "Problem is in the low value for the X axis"
MEMO_LINES = ["There's a non- number in one of the edit boxes.", "",
              "This message will go away as soon as you", "change the contents of an edit box."]
REPORT = "Floating point division by zero"  # the report adds the full stop
# Where a reference window's piece begins inside its frame: below the title bar, off the sides.
INSET = (8, 36)


class Main:
    """The main window as a screenshot shows it, alone on the output: found by its picture, its
    frame the extent of its face around it."""

    def __init__(self, shot):
        place = shot.picture_place()
        if place is None:
            raise Failure("no picture of 300 x 200 pixels shows whole on the output")
        self.origin = (place[0] - PICTURE[0], place[1] - PICTURE[1])
        ring = shot.pixel(place[0] - 1, place[1])
        if ring != FACE:
            raise Failure(f"the picture's surroundings are {ring}, not the window colour {FACE}")
        self.outer = shot.extent(FACE)
        x, y, w, h = self.outer
        # Qt's frame: a title bar above the client area and a border of the same width on its
        # other three sides.
        self.side = self.origin[0] - x
        self.top = self.origin[1] - y
        self.client = (w - 2 * self.side, h - self.top - self.side)

    def at(self, x, y):
        return (self.origin[0] + x, self.origin[1] + y)

    def middle(self, name):
        x, y, w, h = CONTROLS[name]
        return self.at(x + w // 2, y + h // 2)

    def title_bar(self):
        return (self.outer[0] + self.outer[2] // 3, self.outer[1] + self.top // 2)


def expect_whole_on_the_output(what, outer):
    x, y, w, h = outer
    if x < 0 or y < 0 or x + w > OUTPUT[0] or y + h > OUTPUT[1]:
        raise Failure(f"{what} at {outer} does not lie whole on the {OUTPUT[0]} x {OUTPUT[1]} "
                      "output")


def client_problems(what, client, expected, outer):
    if client == expected:
        return []
    return [f"{what}'s client area is {client[0]} x {client[1]}, not the layout's {expected[0]} x "
            f"{expected[1]}, in the {outer[2]} x {outer[3]} window that Qt frames itself"]


def edge_whole(shot, points):
    """At least nine in ten of the points show a border's dark line, not the face or a field."""
    dark = sum(1 for p in points if max(shot.pixel(*p)) <= 200)
    return 10 * dark >= 9 * len(points)


def control_problems(shot, what, origin, place, client):
    """The control's rectangle lies in the client area, and its border shows on all four sides
    (its corners left out, which a style may round)."""
    problems = []
    x, y, w, h = place
    if x + w > client[0] or y + h > client[1]:
        problems.append(f"{what} at {place} reaches past the client area")
    x, y = origin[0] + x, origin[1] + y
    sides = {
        "top": [(x + i, y) for i in range(2, w - 2)],
        "bottom": [(x + i, y + h - 1) for i in range(2, w - 2)],
        "left": [(x, y + i) for i in range(2, h - 2)],
        "right": [(x + w - 1, y + i) for i in range(2, h - 2)],
    }
    missing = [side for side, points in sides.items() if not edge_whole(shot, points)]
    if missing:
        problems.append(f"{what}'s border does not show at its {' and '.join(missing)} edge")
    return problems


def message_problems(shot, origin, client):
    """The error window's message stands whole in its row of the client area, from column 40 on,
    where its label begins (a glyph may start a few pixels in)."""
    left, top, height = MESSAGE
    text = shot.extent_dark((origin[0], origin[1] + top, client[0], height))
    if text is None:
        return ["the error window shows no message in its label's row"]
    first, last = text[0] - origin[0], text[0] + text[2] - 1 - origin[0]
    if not left <= first <= left + 4 or last >= client[0] - 1:
        return [f"the error window's message stands in columns {first} to {last} of its client "
                f"area of {client[0]}, not from column {left} on"]
    return []


def expect_none(problems):
    if problems:
        raise Failure("; ".join(problems))


def expect_main_whole(shot):
    """The main window alone on the output: whole on it, the layout's client area, every control
    whole in it, the picture at its place. Returns the window."""
    main = Main(shot)
    expect_whole_on_the_output("the main window", main.outer)
    log(f"the main window's frame lies at {main.outer}, its client area at {main.origin}: "
        f"{main.client[0]} x {main.client[1]} inside a frame of {main.side} pixels and a title "
        f"bar of {main.top}")
    problems = client_problems("the main window", main.client, MAIN_CLIENT, main.outer)
    for name, place in CONTROLS.items():
        if name != "Image1":
            problems += control_problems(shot, name, main.origin, place, main.client)
    expect_none(problems)
    return main


def expect_picture(shot, main, blue):
    x0, y0 = main.at(PICTURE[0], PICTURE[1])
    wrong = [(c, r, shot.pixel(x0 + c, y0 + r)) for r in range(200) for c in range(300)
             if shot.pixel(x0 + c, y0 + r) != (BLUE if (c, r) in blue else WHITE)]
    if wrong:
        expected = (f"blue at the {len(blue)} pixels of the default curve and white elsewhere"
                    if blue else "white")
        raise Failure(f"{len(wrong)} pixels of the picture are wrong, the first {wrong[:5]}, "
                      f"where it is expected {expected}")


class Reference:
    """A reference window alone on the output: the piece of it inside its frame."""

    def __init__(self, session, *args):
        process = session.run(os.environ["E2E_REFERENCE"], *args)

        def shows():
            shot = session.settled()
            outer = shot.extent(FACE)
            return (shot, outer) if outer else None

        shot, outer = wait_until(10, f"the reference window {args[:2]} shows", shows)
        session.stop(process)
        wait_until(10, "the reference window has gone", lambda: session.screenshot().empty())
        x, y, w, h = outer
        self.inset = INSET
        self.piece = shot.crop((x + INSET[0], y + INSET[1], w - 2 * INSET[0],
                                h - INSET[1] - INSET[0]))
        self.size = (w, h)

    def places(self, shot):
        """The top-left corners of the frames of the windows that show like the reference."""
        return [(x - self.inset[0], y - self.inset[1]) for x, y in shot.find(self.piece)]

    def shows(self, session):
        """A settled screenshot where one window shows like the reference, and that window's
        frame's top-left corner; None while none does."""
        shot = session.settled()
        places = self.places(shot)
        return (shot, places[0]) if len(places) == 1 else None

    def gone(self, session):
        """A settled screenshot where no window shows like the reference; None while one does."""
        shot = session.settled()
        return None if self.places(shot) else shot


def shown_main(session):
    """Starts the program; returns the settled screenshot where its main window shows with its
    picture, and the window."""
    session.start_program(os.environ["QG58"])

    def main_shows():
        if session.program.poll() is not None:
            raise Failure(f"the program ended with exit code {session.program.returncode}")
        shot = session.settled()
        return (shot, Main(shot)) if shot.picture_place() else None

    return wait_until(20, "the main window shows with its picture", main_shows)


def to_corner(session, main):
    """Drags the main window by its title bar to the output's top-left corner, out of the way of
    windows that come later; returns the window and the settled screenshot where it stands."""
    start = main.title_bar()
    end = (start[0] - main.outer[0] + 10, start[1] - main.outer[1] + 10)
    session.drag(start, end)
    session.park_pointer()
    shot = session.settled()
    moved = Main(shot)
    if moved.outer[:2] != (10, 10):
        raise Failure(f"the main window lies at {moved.outer[:2]} after a drag of its title bar "
                      "to 10, 10")
    return shot, moved


def enter(session, main, box, text):
    session.click(*main.middle(box))
    session.key("End", "shift+Home", "BackSpace")
    session.type(text)


def scenario_start_up(session):
    session.start()
    shot, _ = shown_main(session)
    session.save(shot.png, "main")
    main = expect_main_whole(shot)
    expect_picture(shot, main, set())


def scenario_curve(session):
    session.start()
    shot, _ = shown_main(session)
    main = expect_main_whole(shot)
    expect_picture(shot, main, set())
    # "&Do It" has the focus at the start, and weston makes a new window active.
    session.key("Return")
    wait_until(10, "Return draws the default curve",
               lambda: expect_picture(session.settled(), main, DEFAULT_CURVE) is None)
    shot = session.settled()
    session.save(shot.png, "curve")
    expect_main_whole(shot)


def scenario_error_window(session):
    session.start()
    expected = Reference(session, "error-window", X_LOW, *MEMO_LINES)
    other = Reference(session, "error-window", X_LOW.replace("X axis", "Y axis"), *MEMO_LINES)
    shot, main = shown_main(session)
    expect_main_whole(shot)
    shot, main = to_corner(session, main)
    enter(session, main, "eXlo", "x")
    session.key("alt+d")
    session.park_pointer()

    shot, outer = wait_until(10, "the error window shows with the X axis's message",
                             lambda: expected.shows(session))
    if other.places(shot):
        raise Failure("the error window shows the Y axis's message as well")
    # Out of the main window's way, to the bottom-right of the output.
    title = (outer[0] + expected.size[0] // 3, outer[1] + main.top // 2)
    end = (OUTPUT[0] - 10 - expected.size[0], OUTPUT[1] - 10 - expected.size[1])
    session.drag(title, (title[0] + end[0] - outer[0], title[1] + end[1] - outer[1]))
    session.park_pointer()
    shot = session.settled()
    places = expected.places(shot)
    if places != [end]:
        raise Failure(f"the error window lies at {places}, not at {end}, after a drag of its "
                      "title bar")
    session.save(shot.png, "error-window")
    w, h = expected.size
    frame = shot.extent(FACE, (end[0] - 20, end[1] - 20, w + 40, h + 40))
    expect_whole_on_the_output("the error window", frame)
    origin = (frame[0] + main.side, frame[1] + main.top)
    client = (frame[2] - 2 * main.side, frame[3] - main.top - main.side)
    log(f"the error window's frame lies at {frame}, its client area {client[0]} x {client[1]}")
    expect_none(client_problems("the error window", client, ERROR_CLIENT, frame) +
                control_problems(shot, "the memo Memo1", origin, MEMO, client) +
                message_problems(shot, origin, client))
    # Its close box, the cross at the right end of the title bar Qt draws.
    box = shot.extent_dark((frame[0] + frame[2] - 30, frame[1] + 4, 28, main.top - 8))
    if box is None:
        raise Failure("the error window's title bar shows no close box")
    session.click(box[0] + box[2] // 2, box[1] + box[3] // 2)
    session.park_pointer()
    shot = wait_until(10, "the error window has gone after a click on its close box",
                      lambda: expected.gone(session))
    after = expect_main_whole(shot)
    if after.outer != main.outer:
        raise Failure(f"the main window lies at {after.outer} after the error window closed, "
                      f"not at {main.outer}")


def scenario_report(session):
    session.start()
    expected = Reference(session, "report", REPORT)
    other = Reference(session, "report", REPORT + ".")
    shot, main = shown_main(session)
    expect_main_whole(shot)
    enter(session, main, "eXlo", "5")
    enter(session, main, "eXHi", "5")
    session.key("alt+d")
    session.park_pointer()

    shot, outer = wait_until(10, "the report shows with \"Floating point division by zero.\"",
                             lambda: expected.shows(session))
    session.save(shot.png, "report")
    if other.places(shot):
        raise Failure("the report shows another text as well")
    expect_whole_on_the_output("the report", (*outer, *expected.size))
    session.key("Return")
    shot = wait_until(10, "the report has gone after Return", lambda: expected.gone(session))
    expect_picture(shot, main, set())
    if Main(shot).outer != main.outer:
        raise Failure("the main window moved while the report showed")


def scenario_quit(session):
    session.start()
    shot, main = shown_main(session)
    expect_main_whole(shot)
    session.key("alt+q")
    code = session.exit_code(10)
    if code != 0:
        raise Failure(f"the program ended with exit code {code}, not 0")


SCENARIOS = {
    "start-up": (scenario_start_up, False),
    "curve": (scenario_curve, True),
    "error-window": (scenario_error_window, True),
    "report": (scenario_report, True),
    "quit": (scenario_quit, True),
}


def main():
    if len(sys.argv) != 2 or sys.argv[1] not in SCENARIOS:
        print(f"usage: scenario.py {'|'.join(SCENARIOS)}", file=sys.stderr)
        return 2
    scenario, with_input = SCENARIOS[sys.argv[1]]
    # ctest's timeout ends the test with SIGTERM: the compositor and the program end with it.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
    name = os.environ.get("E2E_NAME", sys.argv[1])
    session = Weston(name, os.environ.get("E2E_OUT", os.getcwd()), with_input)
    failed = True
    try:
        scenario(session)
        failed = False
    except Failure as failure:
        log(f"FAILED: {failure}")
    finally:
        session.close(failed)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
