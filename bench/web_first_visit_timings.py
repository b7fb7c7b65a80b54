#!/usr/bin/python3
"""Times a first visit of the program's page in both its forms, of a minimal page and of pages that
draw the same 81 points with plotting libraries, until each first shows its picture:
  bench/web_first_visit_timings.py PAGE-FOLDER SINGLE-FILE MINIMAL-FOLDER RUNS
PAGE-FOLDER holds qg58.html for a web server, SINGLE-FILE is the page with everything inside,
MINIMAL-FOLDER holds minimal_canvas.html; the library pages are bench/plots/, which load the
libraries from tools/npm/node_modules. Everything is served on 127.0.0.1. Each load is a first
visit: a browser context of its own, which Chromium gives a renderer process of its own with
empty caches of pages, scripts and compiled modules, the browser's cache off besides. The pages
take turns, RUNS loads each, in one headless Chromium. A load's time runs from the start of its
navigation to the mark "qg58-picture-shown", which the program's page and the minimal page set
when they first put their picture on its canvas and the library pages when their first drawing
is done. Prints one row "row|what|page|minimal page|ratio" for each page but the minimal one."""
import base64
import http.client
import json
import os
import socket
import struct
import statistics
import sys
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tools"))
import headless_chromium  # noqa: E402

MARK = "qg58-picture-shown"
# How long one load may take before the measurement gives up.
LOAD_SECONDS = 60
POLL_SECONDS = 0.01

# The mark's time after the navigation's start, in ms, or null while the page at the path has none.
MARK_TIME = """
location.pathname !== %s ? null :
  (performance.getEntriesByName(%s, 'mark')[0] || {startTime: null}).startTime
"""


class DevTools:
    """The browser's own DevTools connection (a WebSocket, written here on the standard library as
    Debian's python3 has no client): new browser contexts are the browser's to make, which a
    page's connection through chromedriver is not allowed to."""

    def __init__(self, address):
        host, port = address.rsplit(":", 1)
        connection = http.client.HTTPConnection(host, int(port), timeout=LOAD_SECONDS)
        connection.request("GET", "/json/version")
        url = urllib.parse.urlsplit(json.loads(connection.getresponse().read())[
            "webSocketDebuggerUrl"])
        connection.close()
        self._socket = socket.create_connection((url.hostname, url.port), timeout=LOAD_SECONDS)
        key = base64.b64encode(os.urandom(16)).decode()
        self._socket.sendall(("GET %s HTTP/1.1\r\nHost: %s\r\nUpgrade: websocket\r\n"
                              "Connection: Upgrade\r\nSec-WebSocket-Key: %s\r\n"
                              "Sec-WebSocket-Version: 13\r\n\r\n"
                              % (url.path, url.netloc, key)).encode())
        self._input = self._socket.makefile("rb")
        if b" 101 " not in self._input.readline():
            raise RuntimeError("the browser refused its DevTools connection")
        while self._input.readline() not in (b"\r\n", b""):
            pass
        self._last_id = 0

    def call(self, method, session=None, **params):
        """Sends one command (to SESSION, a page's, when given) and returns its result."""
        self._last_id += 1
        message = {"id": self._last_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self._send(json.dumps(message).encode())
        while True:
            answer = json.loads(self._receive())
            if answer.get("id") == self._last_id:
                if "error" in answer:
                    raise RuntimeError("%s: %s" % (method, answer["error"]))
                return answer["result"]

    def _send(self, payload):
        mask = os.urandom(4)
        length = len(payload)
        if length < 126:
            header = struct.pack("!BB", 0x81, 0x80 | length)
        elif length < 1 << 16:
            header = struct.pack("!BBH", 0x81, 0xFE, length)
        else:
            header = struct.pack("!BBQ", 0x81, 0xFF, length)
        self._socket.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload)))

    def _receive(self):
        """The next whole text message (the browser sends them unmasked)."""
        payload = b""
        while True:
            first, second = self._input.read(2)
            length = second & 0x7F
            if length == 126:
                length = struct.unpack("!H", self._input.read(2))[0]
            elif length == 127:
                length = struct.unpack("!Q", self._input.read(8))[0]
            payload += self._input.read(length)
            if first & 0x80:
                return payload

    def close(self):
        self._socket.close()


def first_visit_ms(devtools, url, path):
    """One load of URL in a browser context of its own, which is closed afterwards; the
    milliseconds from the navigation's start until the page at PATH set its mark."""
    context = devtools.call("Target.createBrowserContext")["browserContextId"]
    try:
        target = devtools.call("Target.createTarget", url="about:blank",
                               browserContextId=context)["targetId"]
        session = devtools.call("Target.attachToTarget", targetId=target,
                                flatten=True)["sessionId"]
        devtools.call("Network.enable", session)
        devtools.call("Network.setCacheDisabled", session, cacheDisabled=True)
        devtools.call("Page.navigate", session, url=url)
        check = MARK_TIME % (json.dumps(path), json.dumps(MARK))
        deadline = time.monotonic() + LOAD_SECONDS
        while time.monotonic() < deadline:
            answer = devtools.call("Runtime.evaluate", session, expression=check,
                                   returnByValue=True)["result"].get("value")
            if answer is not None:
                return float(answer)
            time.sleep(POLL_SECONDS)
        raise RuntimeError("%s did not show its picture within %d s" % (url, LOAD_SECONDS))
    finally:
        devtools.call("Target.disposeBrowserContext", browserContextId=context)


def main():
    if len(sys.argv) != 5:
        print(__doc__.split("\n")[1].strip(), file=sys.stderr)
        return 2
    folder, single, minimal, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    rows = (
        ("qg58.html, the folder", os.path.abspath(folder), "qg58.html"),
        ("qg58.html, the single file", os.path.dirname(os.path.abspath(single)),
         os.path.basename(single)),
        ("function-plot 1.25.4", os.path.abspath(os.path.join(HERE, "..")),
         "bench/plots/function_plot.html"),
        ("uPlot 1.6.32", os.path.abspath(os.path.join(HERE, "..")), "bench/plots/uplot.html"),
        ("Chart.js 4.6.5", os.path.abspath(os.path.join(HERE, "..")),
         "bench/plots/chart_js.html"),
        ("minimal", os.path.abspath(minimal), "minimal_canvas.html"),
    )
    servers = {}
    browser = headless_chromium.Browser(minimal)
    try:
        for _, served, _ in rows:
            if served not in servers:
                servers[served] = headless_chromium.PageServer(served, {})
        devtools = DevTools(browser.driver.capabilities["goog:chromeOptions"]["debuggerAddress"])
        pages = [("%s/%s" % (servers[served].origin, name), "/" + name)
                 for _, served, name in rows]
        # One visit of each, not counted: the browser's own first steps (its network service, the
        # first renderer) are not a page's.
        for page in pages:
            first_visit_ms(devtools, *page)
        times = [[] for _ in pages]
        for run in range(runs):
            # Each round in another order, so that no page always follows the same one.
            order = list(range(len(pages)))
            order = order[run % len(order):] + order[:run % len(order)]
            for i in order:
                times[i].append(first_visit_ms(devtools, *pages[i]))
    finally:
        for server in servers.values():
            server.stop()
        browser.quit()
    baseline = statistics.median(times[-1])
    for (what, _, _), measured in zip(rows[:-1], times[:-1]):
        ours = statistics.median(measured)
        print("row|first visit until the picture is painted, %s (on 127.0.0.1) vs a minimal page of "
              "one canvas from a minimal module|%.1f ms|%.1f ms|%.2f"
              % (what, ours, baseline, ours / baseline))
    return 0


if __name__ == "__main__":
    sys.exit(main())
