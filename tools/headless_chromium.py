"""Debian's headless Chromium for the web builds, as tools/browser-run and the end-to-end adapter
use it: each run has a browser, a profile and a local web server of its own, so that several go
at once. A program's page follows the web backend's contract: its arguments and environment come
from the URL query, its output lines collect in window.qg58Output, its end in
document.documentElement.dataset.qg58Exit.

Needs /usr/bin/python3 with python3-selenium, chromium and chromium-driver."""
import base64
import functools
import http.server
import os
import shutil
import signal
import struct
import tempfile
import threading
import urllib.parse
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMEDRIVER = "/usr/bin/chromedriver"
# The browser itself rather than Debian's wrapper script, which only adds start-up time.
CHROMIUM = next((path for path in ("/usr/lib/chromium/chromium", "/usr/bin/chromium")
                 if os.path.exists(path)), "/usr/bin/chromium")

# The page that runs an emscripten program NAME.js, made for a .js that comes without one.
RUNNER_PAGE = ('<!doctype html><meta charset="utf-8"><title></title><body>'
               '<script src="{script}"></script>')

# Takes the program's new output lines and its exit code, if it has ended, in one call.
TAKE_OUTPUT = """
const output = window.qg58Output ? window.qg58Output.splice(0) : [];
return [output.map(line => [line.stream, line.text]),
        document.documentElement.dataset.qg58Exit ?? null];
"""


class PageServer:
    """Serves one folder on 127.0.0.1 at a free port from a thread of its own, and pages made in
    memory under names of their own, so that a .js and its .wasm have an http origin (from file://
    the .wasm cannot be fetched)."""

    def __init__(self, folder, made_pages, types=None):
        handler = functools.partial(_PageHandler, made_pages, types or {}, directory=folder)
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self._server.daemon_threads = True
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    @property
    def origin(self):
        return "http://127.0.0.1:%d" % self._server.server_address[1]

    def stop(self):
        self._server.shutdown()
        self._server.server_close()


class _PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def __init__(self, made_pages, types, *args, **kwargs):
        self._made_pages = made_pages
        # The types of files by their extensions where a run asks for others, as another server
        # gives them.
        if types:
            self.extensions_map = {**self.extensions_map, **types}
        super().__init__(*args, **kwargs)

    def handle(self):
        # The browser drops the connection of a file it no longer needs (the page it was for was
        # left: the next load of a measurement, the end of a test): nothing went wrong.
        try:
            super().handle()
        except (BrokenPipeError, ConnectionResetError):
            pass

    def do_GET(self):
        name = urllib.parse.urlsplit(self.path).path.lstrip("/")
        if name == "favicon.ico":
            # The browser asks for one; none is an error only in its console.
            self.send_response(204)
            self.end_headers()
            return
        if name not in self._made_pages:
            super().do_GET()
            return
        body = self._made_pages[name].encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def end_headers(self):
        # Every run serves a freshly built program.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def page_of(path):
    """The folder to serve, the page's name in it and the pages to make for PATH: a page (.html),
    an emscripten program (.js) or a folder that holds qg58.html."""
    path = os.path.abspath(path)
    if os.path.isdir(path):
        return path, "qg58.html", {}
    folder, name = os.path.split(path)
    if not name.endswith(".js"):
        return folder, name, {}
    page = name[:-len(".js")] + ".run.html"
    return folder, page, {page: RUNNER_PAGE.format(script=urllib.parse.quote(name))}


def query_of(args, environment):
    """The URL query that hands the program ARGS (in order) and the variables of ENVIRONMENT."""
    fields = [("arg", arg) for arg in args]
    fields += [("env", "%s=%s" % item) for item in environment.items()]
    return urllib.parse.urlencode(fields, quote_via=urllib.parse.quote)


class Browser:
    """Headless Chromium through chromedriver, with a fresh profile, the page served by a
    PageServer or, FROM_FILE, opened from its file:// URL (a page that needs no other file), the
    page SIZE (CSS pixels) when one is asked for, the server giving files the TYPES (by
    extension, such as {".wasm": "application/octet-stream"}) where they are asked for, and the
    browser's FLAGS beside its own; quit()
    ends the browser, its helpers, the server and the profile, whatever state they are in."""

    def __init__(self, path, args=(), environment=None, scale=None, lang=None, size=None,
                 console=False, from_file=False, types=None, flags=()):
        folder, page, made_pages = page_of(path)
        if from_file and made_pages:
            raise ValueError("%s has no page of its own to open from the disk" % path)
        self._profile = tempfile.mkdtemp(prefix="qg58-chromium.")
        self._server = None if from_file else PageServer(folder, made_pages, types)
        origin = "file://" + urllib.parse.quote(folder) if from_file else self._server.origin
        self.url = "%s/%s?%s" % (origin, urllib.parse.quote(page),
                                 query_of(args, environment or {}))
        self._service = Service(CHROMEDRIVER, log_path=os.devnull)
        self._ending = threading.Lock()
        self.driver = None
        try:
            self.driver = webdriver.Chrome(service=self._service,
                                           options=self._options(scale, lang, size, console,
                                                                 flags))
            # The page has the focus, as the page a person works in does: a headless browser's
            # window may lack it, and then focusing an element fires no focus event.
            self.driver.execute_cdp_cmd("Emulation.setFocusEmulationEnabled", {"enabled": True})
            if size:
                self._fit_page(size)
            if lang:
                # Intl's default locale, which --lang leaves as it is.
                self.driver.execute_cdp_cmd("Emulation.setLocaleOverride", {"locale": lang})
        except BaseException:
            self.quit()
            raise

    def _options(self, scale, lang, size, console, flags):
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in ("--headless=new", "--no-sandbox", "--user-data-dir=" + self._profile,
                     "--no-first-run", "--no-default-browser-check",
                     "--disable-gpu", "--disable-extensions", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--disable-dev-shm-usage",
                     "--hide-scrollbars", "--mute-audio", *flags):
            options.add_argument(flag)
        if size:
            options.add_argument("--window-size=%d,%d" % size)
        if scale:
            options.add_argument("--force-device-scale-factor=%s" % scale)
        if lang:
            options.add_argument("--lang=" + lang)
            options.add_experimental_option("prefs", {"intl.accept_languages": lang})
        # Loading the page returns at once: the program's end is read from the page itself.
        options.page_load_strategy = "none"
        if console:
            options.set_capability("goog:loggingPrefs", {"browser": "SEVERE"})
        return options

    def _fit_page(self, size):
        """Gives the page itself SIZE (CSS pixels), which the window's size is not: the window
        keeps some of it for its frame."""
        for _ in range(3):
            inside = self.driver.execute_script("return [window.innerWidth, window.innerHeight];")
            if list(inside) == list(size):
                return
            window = self.driver.get_window_size()
            self.driver.set_window_size(window["width"] + size[0] - inside[0],
                                        window["height"] + size[1] - inside[1])

    def open(self):
        self.driver.get(self.url)

    def stop_serving(self):
        """Ends the page's web server: from now on every request for it fails, as offline."""
        if self._server is not None:
            self._server.stop()
            self._server = None

    def take_output(self):
        """The program's output lines since the last call, as (stream, text) pairs, and its exit
        code as the page states it ("0", "crash", ...), None while it runs."""
        lines, code = self.driver.execute_script(TAKE_OUTPUT)
        return [(stream, text) for stream, text in lines], code

    def console_errors(self):
        """The errors the browser's console has shown since the last call."""
        try:
            return [entry["message"] for entry in self.driver.get_log("browser")]
        except Exception:
            return []

    def screenshot(self, clip=None):
        """A PNG of the page, or of the CSS rectangle CLIP (x, y, width, height), in device
        pixels."""
        arguments = {"format": "png", "captureBeyondViewport": False}
        if clip:
            x, y, width, height = clip
            arguments["clip"] = {"x": x, "y": y, "width": width, "height": height, "scale": 1}
        return base64.b64decode(self.driver.execute_cdp_cmd("Page.captureScreenshot",
                                                            arguments)["data"])

    def quit(self):
        """Ends the browser at once, by force: its profile is thrown away, so nothing of it needs
        saving, and a page that is busy for good does not hold the end up."""
        with self._ending:
            self._end()

    def _end(self):
        process = self._service.process
        if process is not None:
            for pid in [process.pid] + _descendants(process.pid):
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            process.wait()
            self._service.process = None
        self.driver = None
        if self._server is not None:
            self._server.stop()
            self._server = None
        shutil.rmtree(self._profile, ignore_errors=True)


def _descendants(pid):
    """The processes below PID (the browser and its helpers below chromedriver), found before
    chromedriver ends and leaves them to init."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def png_to_rgb(png):
    """Decodes an 8-bit PNG without interlacing (RGB or RGBA, as Chromium writes them) into its
    width, height and raw RGB rows."""
    assert png[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, data, header = 8, b"", None
    while pos < len(png):
        length, kind = struct.unpack(">I4s", png[pos:pos + 8])
        chunk = png[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            data += chunk
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and not interlace, "an unexpected kind of PNG"
    channels = 3 if colour == 2 else 4
    stride = width * channels
    raw = zlib.decompress(data)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        row = _unfilter(raw[start], bytearray(raw[start + 1:start + 1 + stride]), previous,
                        channels)
        rows.append(row if channels == 3 else _without_alpha(row))
        previous = row
    return width, height, b"".join(rows)


# A copy: the row itself stays whole, as the next row's filter reads it.
def _without_alpha(row):
    rgb = bytearray(row)
    del rgb[3::4]
    return rgb


def _unfilter(kind, row, above, bpp):
    if kind == 1:
        for i in range(bpp, len(row)):
            row[i] = (row[i] + row[i - bpp]) & 0xFF
    elif kind == 2:
        for i in range(len(row)):
            row[i] = (row[i] + above[i]) & 0xFF
    elif kind == 3:
        for i in range(len(row)):
            left = row[i - bpp] if i >= bpp else 0
            row[i] = (row[i] + ((left + above[i]) >> 1)) & 0xFF
    elif kind == 4:
        for i in range(len(row)):
            a = row[i - bpp] if i >= bpp else 0
            b = above[i]
            c = above[i - bpp] if i >= bpp else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            predictor = a if pa <= pb and pa <= pc else b if pb <= pc else c
            row[i] = (row[i] + predictor) & 0xFF
    return row
