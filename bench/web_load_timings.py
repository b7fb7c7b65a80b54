#!/usr/bin/python3
"""Times the load of the program's page until its picture is first on its canvas, against a
minimal page that shows one canvas from a minimal WebAssembly module:
  bench/web_load_timings.py PAGE-FOLDER MINIMAL-FOLDER RUNS
PAGE-FOLDER holds qg58.html for a web server, MINIMAL-FOLDER minimal_canvas.html. Both are served
on 127.0.0.1 and loaded RUNS times each in headless Chromium, taking turns, in sessions of up to
SESSION_ROUNDS loads of each after one load of each that is not counted. Every load is fresh: the
browser's cache is off and the program's service worker is bypassed, so each load fetches and
compiles everything anew. A load's time runs from the start of its navigation to the mark
"qg58-picture-shown" that either page sets when it first puts its picture on its canvas. Prints
the medians as one row "row|what|qg58|baseline|ratio".

  bench/web_load_timings.py first PAGE-FOLDER SINGLE-PAGE MINIMAL-FOLDER PLOTS-FOLDER RUNS
times first visits instead: each load in a browser of its own, with a new profile (no cache, no
compiled code kept, a new renderer process) and the cache off, of the folder's qg58.html, the
single file SINGLE-PAGE, the minimal page and the pages in PLOTS-FOLDER (function_plot.html,
uplot.html, chartjs.html, each a plotting library that draws the same 81 points), RUNS loads of
each taking turns; then as many first visits in one running browser, as a person makes them, each
load in a browser context of its own (Chromium gives it a renderer process of its own, with empty
caches) and the cache off, taking turns. Each first visit is timed to two ends: the mark, when the
page has put its picture on its canvas (its windows laid out by then), and the mark
"qg58-picture-painted", which a script of the measurement's own, run before the page's, sets once
the browser has painted the frame after the first mark (a frame callback, then a task after it:
every page here sets its mark outside the browser's frame callbacks). Prints, for each kind and
each end, rows of the folder's and the single file's medians against the minimal page's and
against each library's."""
import base64
import http.client
import json
import os
import socket
import statistics
import struct
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import headless_chromium  # noqa: E402

MARK = "qg58-picture-shown"
PAINTED = "qg58-picture-painted"
# Run before the page's own scripts: once the page has set MARK, the first frame the browser
# paints after it sets PAINTED. A task posted from a frame callback runs after that frame's
# style, layout and paint.
PAINTED_AFTER_MARK = """
(function () {
  const mark = performance.mark.bind(performance);
  let seen = false;
  performance.mark = function (name) {
    const entry = mark.apply(null, arguments);
    if (name === %s && !seen) {
      seen = true;
      requestAnimationFrame(function () { setTimeout(function () { mark(%s); }, 0); });
    }
    return entry;
  };
})();
""" % (json.dumps(MARK), json.dumps(PAINTED))
# How long one load may take before the measurement gives up.
LOAD_SECONDS = 60
POLL_SECONDS = 0.01
# Loads of each page in one browser session. A page's WebAssembly memory reserves its whole range
# of addresses and is given back only when the garbage is collected: after about a hundred loads
# in one session Chromium refuses the next page's memory.
SESSION_ROUNDS = 15

# The mark's time after the navigation's start, in ms, once the page at PATH has set it.
MARK_TIME = """
if (location.pathname !== arguments[0]) return null;
const marks = performance.getEntriesByName(arguments[1], 'mark');
return marks.length ? marks[0].startTime : null;
"""


def wait_for(driver, script, *args):
    deadline = time.monotonic() + LOAD_SECONDS
    while time.monotonic() < deadline:
        try:
            answer = driver.execute_script(script, *args)
        except Exception:
            answer = None
        if answer is not None:
            return answer
        time.sleep(POLL_SECONDS)
    raise RuntimeError("no answer within %d s" % LOAD_SECONDS)


def load_ms(driver, origin, path):
    """One fresh load of the page at PATH; the milliseconds until its picture was shown."""
    driver.get("about:blank")
    wait_for(driver, "return location.href === 'about:blank' || null;")
    driver.get(origin + path)
    try:
        return float(wait_for(driver, MARK_TIME, path, MARK))
    except RuntimeError:
        raise RuntimeError("%s%s did not show its picture within %d s" % (origin, path,
                                                                         LOAD_SECONDS))


def session_loads(page, minimal, rounds, ours, theirs):
    """One browser session: one load of each page not counted, then ROUNDS loads of each taking
    turns, their times added to OURS and THEIRS."""
    browser = headless_chromium.Browser(page)
    baseline_server = headless_chromium.PageServer(os.path.abspath(minimal), {})
    try:
        driver = browser.driver
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
        address = urllib.parse.urlsplit(browser.url)
        origin = "%s://%s" % (address.scheme, address.netloc)
        pages = ((origin, "/qg58.html"), (baseline_server.origin, "/minimal_canvas.html"))
        for where in pages:
            load_ms(driver, *where)
        for _ in range(rounds):
            ours.append(load_ms(driver, *pages[0]))
            theirs.append(load_ms(driver, *pages[1]))
    finally:
        baseline_server.stop()
        browser.quit()


# The pages of a first visit: a name for the rows, the folder served and the page in it.
LIBRARIES = (("function-plot", "function_plot.html"), ("uPlot", "uplot.html"),
             ("Chart.js", "chartjs.html"))


# The times of both marks after the navigation's start, in ms, or null while the page at the path
# (the first %s) has not set the second (the third %s).
MARK_TIMES_EXPRESSION = """
location.pathname !== %s || !performance.getEntriesByName(%s, 'mark').length ? null :
  [%s, %s].map(function (name) { return performance.getEntriesByName(name, 'mark')[0].startTime; })
"""


def mark_times_expression(page):
    return MARK_TIMES_EXPRESSION % (json.dumps("/" + page), json.dumps(PAINTED), json.dumps(MARK),
                                    json.dumps(PAINTED))


def first_visit_ms(folder, page):
    """One first visit of PAGE in FOLDER: a new browser and profile, the cache off; the times of
    the mark and of the paint after it."""
    browser = headless_chromium.Browser(os.path.join(folder, page))
    try:
        driver = browser.driver
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                               {"source": PAINTED_AFTER_MARK})
        address = urllib.parse.urlsplit(browser.url)
        driver.get("about:blank")
        wait_for(driver, "return location.href === 'about:blank' || null;")
        driver.get("%s://%s/%s" % (address.scheme, address.netloc, page))
        try:
            return tuple(wait_for(driver, "return (%s);" % mark_times_expression(page)))
        except RuntimeError:
            raise RuntimeError("%s did not show its picture within %d s" % (page, LOAD_SECONDS))
    finally:
        browser.quit()


class DevTools:
    """The browser's own DevTools connection (a WebSocket, written here on the standard library, as
    Debian's Python has no client for it): a browser context is the browser's to make, which a
    page's connection through chromedriver may not."""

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


def context_visit_ms(devtools, origin, page):
    """One first visit of PAGE at ORIGIN in a browser context of its own in the running browser,
    the cache off; the times of the mark and of the paint after it. The context, its renderer
    process with it, is closed afterwards."""
    context = devtools.call("Target.createBrowserContext")["browserContextId"]
    try:
        target = devtools.call("Target.createTarget", url="about:blank",
                               browserContextId=context)["targetId"]
        session = devtools.call("Target.attachToTarget", targetId=target,
                                flatten=True)["sessionId"]
        devtools.call("Network.enable", session)
        devtools.call("Network.setCacheDisabled", session, cacheDisabled=True)
        devtools.call("Page.enable", session)
        devtools.call("Page.addScriptToEvaluateOnNewDocument", session, source=PAINTED_AFTER_MARK)
        devtools.call("Page.navigate", session, url="%s/%s" % (origin, page))
        check = mark_times_expression(page)
        deadline = time.monotonic() + LOAD_SECONDS
        while time.monotonic() < deadline:
            answer = devtools.call("Runtime.evaluate", session, expression=check,
                                   returnByValue=True)["result"].get("value")
            if answer is not None:
                return tuple(answer)
            time.sleep(POLL_SECONDS)
        raise RuntimeError("%s/%s did not show its picture within %d s" % (origin, page,
                                                                          LOAD_SECONDS))
    finally:
        devtools.call("Target.disposeBrowserContext", browserContextId=context)


def context_visits(pages, runs):
    """RUNS first visits of each of PAGES in one running browser, taking turns, after one of each
    that is not counted (the browser's own first steps, its first renderer, are no page's)."""
    servers = {}
    browser = headless_chromium.Browser(next(iter(pages.values()))[0])
    try:
        for folder, _ in pages.values():
            if folder not in servers:
                servers[folder] = headless_chromium.PageServer(folder, {})
        devtools = DevTools(browser.driver.capabilities["goog:chromeOptions"]["debuggerAddress"])
        for folder, file in pages.values():
            context_visit_ms(devtools, servers[folder].origin, file)
        times = {name: [] for name in pages}
        for _ in range(runs):
            for name, (folder, file) in pages.items():
                times[name].append(context_visit_ms(devtools, servers[folder].origin, file))
        return times
    finally:
        for server in servers.values():
            server.stop()
        browser.quit()


def first_visits(page, single, minimal, plots, runs):
    pages = {"folder": (os.path.abspath(page), "qg58.html"),
             "single": os.path.split(os.path.abspath(single)),
             "minimal": (os.path.abspath(minimal), "minimal_canvas.html")}
    for name, file in LIBRARIES:
        pages[name] = (os.path.abspath(plots), file)
    times = {name: [] for name in pages}
    for _ in range(runs):
        for name, (folder, file) in pages.items():
            times[name].append(first_visit_ms(folder, file))
    kinds = (("a new browser, no cache", times), ("in a running browser, a context of its own",
                                                   context_visits(pages, runs)))
    forms = (("the folder's qg58.html", "folder"), ("the single file qg58.html", "single"))
    against = [("minimal", "a minimal page of one canvas")]
    against += [(name, name + " drawing the same 81 points") for name, _ in LIBRARIES]
    ends = (("the picture is on its canvas", 0), ("the browser has painted it", 1))
    for kind, measured in kinds:
        for end, at in ends:
            medians = {name: statistics.median(value[at] for value in values)
                       for name, values in measured.items()}
            for what, ours in forms:
                for theirs, other in against:
                    print("row|first visit until %s (%s), %s vs %s|%.1f ms|%.1f ms|%.2f"
                          % (end, kind, what, other, medians[ours], medians[theirs],
                             medians[ours] / medians[theirs]))
    return 0


def main():
    if len(sys.argv) == 7 and sys.argv[1] == "first":
        return first_visits(*sys.argv[2:6], int(sys.argv[6]))
    if len(sys.argv) != 4:
        print(__doc__.split("\n")[1].strip(), file=sys.stderr)
        return 2
    page, minimal, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
    ours, theirs = [], []
    while len(ours) < runs:
        session_loads(page, minimal, min(SESSION_ROUNDS, runs - len(ours)), ours, theirs)
    o, t = statistics.median(ours), statistics.median(theirs)
    print("row|page load until its picture is painted, qg58.html (the folder, on 127.0.0.1) vs a "
          "minimal page of one canvas from a minimal module|%.1f ms|%.1f ms|%.2f" % (o, t, o / t))
    return 0


if __name__ == "__main__":
    sys.exit(main())
