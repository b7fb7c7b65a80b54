"""The Qt program on Qt's wayland platform under a weston of the test's own, read back from the
compositor's screenshots (weston-screenshooter) and worked as a user would.

weston runs either with its headless back end, which has no seat and so takes no input, or with
its X11 back end as a window on a virtual X display of the test's own (Xvfb, no window manager),
where weston's seat takes the X server's keyboard and pointer: xdotool's keys and clicks go into
weston's window and from weston's seat to the program, as a user's would. weston offers no
server-side decorations, so Qt draws each window's frame and title bar itself, inside the window
(its one decoration plugin, bradient).

Places are in the output's pixels; a rectangle is (x, y, width, height)."""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "../../.."))
OUTPUT = (1024, 768)
# weston's desktop in one colour that no window draws, and no panel.
BACKGROUND = (0x20, 0x40, 0x60)
WESTON_INI = "[shell]\nbackground-color=0xff204060\npanel-position=none\n[input-method]\npath=\n"
# The pixels of the output's bottom-right corner that the parked pointer's arrow reaches into.
POINTER = 8
# Qt's window colour, the face of every window and of the frame Qt draws around it.
FACE = (239, 239, 239)


class Failure(Exception):
    """A check that did not hold; the test fails with its message."""


def _table(pattern, path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        return re.findall(pattern, f.read())


# The main window's controls by their place and size in its client area, as the scenarios of
# every system have them, and the default curve's pixels, from the table the window tests share.
CONTROLS = {
    name: tuple(map(int, place.split()))
    for name, place in _table(r'\[(\w+)\]="(\d+ \d+ \d+ \d+)"', "tests/e2e/lib.sh")
}
DEFAULT_CURVE = {
    (int(c), int(r)) for c, r in _table(r"\{(\d+), *(\d+)\}", "tests/DefaultCurve.h")
}
MAIN_CLIENT = (470, 285)
ERROR_CLIENT = (347, 168)
MEMO = (52, 16, 245, 73)
# The row of the error window's message, from its label's top-left corner.
MESSAGE = (40, 112, 13)
PICTURE = CONTROLS["Image1"]


def log(message):
    print(f"e2e {os.environ.get('E2E_NAME', 'wayland')}: {message}", file=sys.stderr, flush=True)


def wait_until(seconds, what, probe):
    """Calls probe until it returns something other than None or False and returns that; fails
    with what and the last Failure's message after seconds."""
    deadline = time.monotonic() + seconds
    why = ""
    while True:
        try:
            result = probe()
            if result is not None and result is not False:
                return result
        except Failure as failure:
            why = str(failure)
        if time.monotonic() > deadline:
            raise Failure(f"waited {seconds}s in vain until {what}" + (f": {why}" if why else ""))
        time.sleep(0.1)


class Shot:
    """A screenshot of the whole output as rows of 8-bit RGB."""

    def __init__(self, png):
        with open(png, "rb") as f:
            header = f.read(24)
        self.width = int.from_bytes(header[16:20], "big")
        self.height = int.from_bytes(header[20:24], "big")
        data = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], check=True,
                              capture_output=True).stdout
        stride = 3 * self.width
        self.rows = [data[y * stride:(y + 1) * stride] for y in range(self.height)]
        self.png = png

    def __eq__(self, other):
        return self.rows == other.rows

    def pixel(self, x, y):
        row = self.rows[y]
        return tuple(row[3 * x:3 * x + 3])

    def crop(self, rect):
        x, y, w, h = rect
        return [row[3 * x:3 * (x + w)] for row in self.rows[y:y + h]]

    def hide_pointer(self):
        """Paints over the corner where the parked pointer shows the tip of its arrow."""
        for y in range(self.height - POINTER, self.height):
            self.rows[y] = self.rows[y][:3 * (self.width - POINTER)] + bytes(BACKGROUND) * POINTER

    def empty(self):
        """Only weston's desktop shows: its colour in the middle, no window's face anywhere."""
        return self.pixel(self.width // 2, self.height // 2) == BACKGROUND and not self.extent(FACE)

    def extent(self, colour, within=None):
        """The rectangle that holds every pixel of colour (within a rectangle of the output), None
        if none shows."""
        x0, y0, w0, h0 = within or (0, 0, self.width, self.height)
        x0, y0 = max(x0, 0), max(y0, 0)
        w0, h0 = min(w0, self.width - x0), min(h0, self.height - y0)
        needle = bytes(colour)
        left = right = top = bottom = None
        for y in range(y0, y0 + h0):
            row = self.rows[y][3 * x0:3 * (x0 + w0)]
            first = _aligned_find(row, needle)
            if first is None:
                continue
            first, last = x0 + first, x0 + _aligned_rfind(row, needle)
            left = first if left is None else min(left, first)
            right = last if right is None else max(right, last)
            top = y if top is None else top
            bottom = y
        if left is None:
            return None
        return (left, top, right - left + 1, bottom - top + 1)

    def extent_dark(self, within):
        """The rectangle that holds every dark pixel (as a glyph's lines) within a rectangle."""
        x0, y0, w, h = within
        dark = [(x, y) for y in range(y0, y0 + h) for x in range(x0, x0 + w)
                if max(self.pixel(x, y)) <= 100]
        if not dark:
            return None
        xs, ys = [p[0] for p in dark], [p[1] for p in dark]
        return (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)

    def find(self, piece):
        """The top-left corners of the places where the rows of piece show, pixel for pixel."""
        # The most varied row finds the candidates, as the plain face's rows match everywhere.
        anchor = max(range(len(piece)), key=lambda i: len(set(piece[i][j:j + 3]
                                                              for j in range(0, len(piece[i]), 3))))
        places = []
        for y in range(anchor, self.height - len(piece) + anchor + 1):
            start = 0
            while True:
                x = _aligned_find(self.rows[y], piece[anchor], start)
                if x is None:
                    break
                top = y - anchor
                if all(self.rows[top + i][3 * x:3 * x + len(line)] == line
                       for i, line in enumerate(piece)):
                    places.append((x, top))
                start = 3 * x + 3
        return places

    def picture_place(self):
        """The top-left corner of the main window's picture: a block of 300 x 200 white or blue
        pixels whose surrounding pixels are neither; None while none shows whole."""
        white, blue = b"\xff\xff\xff", b"\x00\x00\xff"
        run = white * 20
        for y in range(self.height - 200):
            x = _aligned_find(self.rows[y], run)
            while x is not None:
                if self._picture_at(x, y, white, blue):
                    return (x, y)
                x = _aligned_find(self.rows[y], run, 3 * x + 3)
        return None

    def _picture_at(self, x, y, white, blue):
        # The picture's top row may start with a curve's pixel left of its white run.
        for left in range(max(0, x - 300), x + 1):
            if left + 300 > self.width or not self._block(left, y, 300, 1, white, blue):
                continue
            if self._block(left, y, 300, 200, white, blue) and self._ring_outside(left, y):
                return True
        return False

    def _block(self, x, y, w, h, white, blue):
        for row in self.rows[y:y + h]:
            part = row[3 * x:3 * (x + w)]
            if part != white * w and any(part[i:i + 3] not in (white, blue)
                                         for i in range(0, len(part), 3)):
                return False
        return True

    def _ring_outside(self, x, y):
        if x == 0 or y == 0 or x + 300 >= self.width or y + 200 >= self.height:
            return False
        inside = ((255, 255, 255), (0, 0, 255))
        edges = [(x - 1, y + i) for i in range(200)] + [(x + 300, y + i) for i in range(200)]
        edges += [(x + i, y - 1) for i in range(300)] + [(x + i, y + 200) for i in range(300)]
        return all(self.pixel(*p) not in inside for p in edges)


def _aligned_find(row, needle, start=0):
    """The first pixel from byte start at which needle begins, or None."""
    while True:
        i = row.find(needle, start)
        if i < 0:
            return None
        if i % 3 == 0:
            return i // 3
        start = i + 1


def _aligned_rfind(row, needle):
    end = len(row)
    while True:
        i = row.rfind(needle, 0, end)
        if i < 0:
            return None
        if i % 3 == 0:
            return i // 3
        end = i + len(needle) - 1


class Weston:
    """weston with its headless back end (with_input False) or its X11 back end on an Xvfb of its
    own (with_input True), and the program on it."""

    def __init__(self, name, out, with_input):
        self.name, self.out, self.input = name, out, with_input
        self.work = tempfile.mkdtemp(prefix="qg58-wayland.")
        # Wayland's clients and compositor meet in XDG_RUNTIME_DIR, which must be the user's alone.
        self.runtime = os.path.join(self.work, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.processes = []
        self.program = None
        self.env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        self.env["XDG_RUNTIME_DIR"] = self.runtime
        self.log_path = os.path.join(out, f"{name}.log")
        self.log = open(self.log_path, "w")
        self.last_shot = None
        self.shots = 0

    def start(self):
        for tool, package in (("weston", "weston"), ("weston-screenshooter", "weston"),
                              ("convert", "imagemagick")) + (
                                  (("Xvfb", "xvfb"), ("xdotool", "xdotool")) if self.input else ()):
            if not shutil.which(tool):
                raise Failure(f"{tool} is not installed (Debian package {package})")
        ini = os.path.join(self.work, "weston.ini")
        with open(ini, "w") as f:
            f.write(WESTON_INI)
        weston_log = os.path.join(self.work, "weston.log")
        command = ["weston", f"--config={ini}", "--use-pixman", "--socket=qg58",
                   f"--width={OUTPUT[0]}", f"--height={OUTPUT[1]}", "--idle-time=0",
                   # The screenshooter's protocol is weston's debug one.
                   "--debug", f"--log={weston_log}"]
        env = dict(self.env)
        if self.input:
            env["DISPLAY"] = self.x_display = self._start_xvfb()
            command.append("--backend=x11-backend.so")
        else:
            command.append("--backend=headless-backend.so")
        self._spawn(command, env)
        self.env["WAYLAND_DISPLAY"] = "qg58"
        wait_until(20, "weston takes screenshots", lambda: self._screenshot_works(weston_log))
        if self.input:
            # weston's X11 window, which takes the X server's keyboard while it has the focus.
            with open(weston_log) as f:
                self.x_window = re.search(r"window id (\d+)", f.read()).group(1)
            self._xdotool("windowfocus", "--sync", self.x_window)
            # weston moves its pointer by the X pointer's motion, from 0, 0 of the output on: a
            # move far up and left takes both to the corner, and they go together from there.
            wait_until(10, "weston's pointer follows the X pointer", self._pointer_follows)
        wait_until(10, "weston shows its empty desktop", lambda: self.screenshot().empty())

    def _start_xvfb(self):
        read, write = os.pipe()
        self._spawn(["Xvfb", "-displayfd", str(write), "-screen", "0",
                     f"{OUTPUT[0]}x{OUTPUT[1]}x24", "-nolisten", "tcp", "-noreset"],
                    self.env, pass_fds=(write,))
        os.close(write)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        if not number.strip():
            raise Failure("Xvfb did not report its display")
        return ":" + number.decode().strip()

    def _screenshot_works(self, weston_log):
        if self.processes[-1].poll() is not None:
            with open(weston_log) as f:
                raise Failure("weston ended: " + f.read()[-2000:])
        return self.screenshot() is not None

    def _spawn(self, command, env, **kwargs):
        process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=self.log,
                                   stderr=subprocess.STDOUT, start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    def run(self, *command):
        """Starts a client of the compositor on Qt's wayland platform."""
        env = dict(self.env, QT_QPA_PLATFORM="wayland")
        return self._spawn([os.path.abspath(command[0]), *command[1:]], env, cwd=self.work)

    def start_program(self, program):
        self.program = self.run(program)

    def screenshot(self):
        """The output as weston shows it now, None when the screenshooter could not take it."""
        png = self.screenshot_file()
        if png is None:
            return None
        shot = Shot(png)
        if self.input:
            shot.hide_pointer()
        return shot

    def screenshot_file(self):
        folder = tempfile.mkdtemp(dir=self.work)
        result = subprocess.run(["weston-screenshooter"], cwd=folder, env=self.env,
                                capture_output=True, timeout=20)
        files = os.listdir(folder)
        if result.returncode != 0 or len(files) != 1:
            shutil.rmtree(folder)
            return None
        self.shots += 1
        png = os.path.join(self.work, f"shot-{self.shots}.png")
        os.rename(os.path.join(folder, files[0]), png)
        os.rmdir(folder)
        self.last_shot = png
        return png

    def settled(self):
        """A screenshot once two a moment apart agree, so that painting has ended."""
        def agree():
            first = self.screenshot()
            time.sleep(0.05)
            second = self.screenshot()
            return second if first is not None and second is not None and first == second else None
        return wait_until(10, "the output has settled", agree)

    def save(self, png, name):
        shutil.copy(png, os.path.join(self.out, f"{self.name}-{name}.png"))

    # Input, through weston's X11 window.
    def _xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=dict(self.env, DISPLAY=self.x_display), check=True,
                       capture_output=True, timeout=20)

    def key(self, *keys):
        self._xdotool("key", "--delay", "40", *keys)

    def type(self, text):
        self._xdotool("type", "--delay", "40", text)

    def click(self, x, y):
        self._xdotool("mousemove", "--window", self.x_window, str(x), str(y), "click", "1")
        time.sleep(0.1)

    def drag(self, start, end):
        """Presses the left button at start, moves to end in steps and lets go there."""
        self._xdotool("mousemove", "--window", self.x_window, *map(str, start), "mousedown", "1")
        time.sleep(0.2)
        steps = 10
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            self._xdotool("mousemove", "--window", self.x_window, str(x), str(y))
            time.sleep(0.03)
        self._xdotool("mouseup", "1")
        time.sleep(0.2)

    def park_pointer(self):
        """Moves the pointer to the output's bottom-right pixel, out of the windows' way (from a
        pixel beside it, as weston's pointer follows motion only)."""
        for offset in (2, 1):
            self._xdotool("mousemove", "--window", self.x_window, str(OUTPUT[0] - offset),
                          str(OUTPUT[1] - offset))

    def _pointer_follows(self):
        for x, y in ((OUTPUT[0] // 2, OUTPUT[1] // 2), (0, 0)):
            self._xdotool("mousemove", "--window", self.x_window, str(x), str(y))
        self.park_pointer()
        time.sleep(0.1)
        shot = Shot(self.screenshot_file())
        top_left = all(shot.pixel(x, y) == BACKGROUND for x in range(20) for y in range(20))
        return top_left and shot.pixel(OUTPUT[0] - 2, OUTPUT[1] - 2) != BACKGROUND

    def exit_code(self, seconds):
        try:
            return self.program.wait(seconds)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program still runs {seconds}s later") from None

    def stop(self, process):
        if process.poll() is None:
            os.killpg(process.pid, signal.SIGTERM)
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()

    def close(self, failed):
        for process in reversed(self.processes):
            self.stop(process)
        if failed:
            if self.last_shot:
                self.save(self.last_shot, "failure")
                log(f"the last screenshot: {self.out}/{self.name}-failure.png")
            weston_log = os.path.join(self.work, "weston.log")
            if os.path.exists(weston_log):
                shutil.copy(weston_log, os.path.join(self.out, f"{self.name}-weston.log"))
            log(f"the programs' output is in {self.log_path}")
        self.log.close()
        shutil.rmtree(self.work, ignore_errors=True)
