"""WebKitGTK's MiniBrowser for the page's end-to-end session (engines.py lists what an engine
does): on a virtual display of its own (Xvfb), in automation mode, driven by WebKitWebDriver over
plain WebDriver HTTP. Its device-pixel ratio is GTK's GDK_SCALE, a whole number; its language
that of the process's locale, which is compiled for the session (localedef) as the machine may
have none but C."""
import base64
import json
import math
import os
import shutil
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

import engines

MINIBROWSER = next((path for path in ("/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
                                      "/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser")
                    if os.path.exists(path)), "MiniBrowser")
DRIVER = "/usr/bin/WebKitWebDriver"
# How long the browser and its driver may take to start.
START_SECONDS = 30

# Runs the session's script BODY in the page, a promise's value once it is settled: WebDriver's
# synchronous scripts in WebKit give a promise as it is.
SCRIPT = """
const done = arguments[arguments.length - 1];
const args = Array.prototype.slice.call(arguments, 0, -1);
Promise.resolve().then(() => (function () { %s }).apply(null, args)).then(
  value => done([true, value === undefined ? null : value]),
  error => done([false, String(error)]));
"""


class Engine:
    def __init__(self, page, args, scale, size, lang, from_file, types):
        if scale != int(scale):
            raise ValueError("WebKitGTK takes whole device-pixel ratios only (GDK_SCALE), not %g"
                             % scale)
        self.site = engines.Site(page, args, from_file, types)
        self.url = self.site.url
        self.processes = []
        self.session = None
        self.folder = tempfile.mkdtemp(prefix="qg58-webkit.")
        try:
            self._start(int(scale), size, lang or "en-US")
        except BaseException:
            self.quit()
            raise

    def _start(self, scale, size, lang):
        display = self._display(math.ceil(size[0] * scale) + 64,
                                math.ceil(size[1] * scale) + 160)
        locale = lang.replace("-", "_")
        locales = os.path.join(self.folder, "locales")
        os.mkdir(locales)
        subprocess.run(["localedef", "-i", locale, "-f", "UTF-8",
                        os.path.join(locales, locale + ".UTF-8")],
                       check=True, stdout=subprocess.DEVNULL)
        inspector, port = engines.free_port(), engines.free_port()
        environment = dict(os.environ, DISPLAY=display, GDK_SCALE=str(scale),
                           GDK_BACKEND="x11", LOCPATH=locales, LC_ALL=locale + ".UTF-8",
                           LANGUAGE=locale, WEBKIT_INSPECTOR_SERVER="127.0.0.1:%d" % inspector)
        self._spawn([MINIBROWSER, "--automation"], environment)
        self._spawn([DRIVER, "--port=%d" % port, "--target=127.0.0.1:%d" % inspector],
                    environment)
        self.origin = "http://127.0.0.1:%d" % port
        deadline = time.monotonic() + START_SECONDS
        while True:
            try:
                created = self._http("POST", "/session", {"capabilities": {"alwaysMatch": {
                    "pageLoadStrategy": "none"}}}, in_session=False)
                break
            except (OSError, RuntimeError):
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.2)
        self.session = created["sessionId"]
        self.version = "WebKitGTK " + created["capabilities"].get("browserVersion", "")
        self._fit_page(size)

    def _display(self, width, height):
        """Starts Xvfb on a free display of that size and gives its name."""
        read, write = os.pipe()
        self._spawn(["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % (width, height),
                     "-nolisten", "tcp", "-noreset"], dict(os.environ), pass_fds=(write,),
                    # It tells of each display it finds taken on its way to a free one.
                    stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as reported:
            number = reported.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        return ":" + number

    def _spawn(self, command, environment, pass_fds=(), stderr=None):
        self.processes.append(subprocess.Popen(
            command, env=environment, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=stderr, pass_fds=pass_fds, preexec_fn=engines.dies_with_session()))

    def _http(self, method, path, body=None, in_session=True):
        if in_session:
            path = "/session/%s%s" % (self.session, path)
        request = urllib.request.Request(
            self.origin + path, method=method,
            data=None if method != "POST" else json.dumps(body or {}).encode(),
            headers={"Content-Type": "application/json; charset=utf-8"})
        try:
            with urllib.request.urlopen(request, timeout=60) as response:
                answer = json.loads(response.read() or b"{}")
        except urllib.error.HTTPError as error:
            value = json.loads(error.read() or b"{}").get("value", {})
            raise RuntimeError("%s: %s" % (value.get("error", error.code),
                                           value.get("message", "")))
        return answer.get("value")

    def _fit_page(self, size):
        """Gives the page itself SIZE (CSS pixels): the window keeps some for its tool bar."""
        for _ in range(3):
            inside = self.script("return [window.innerWidth, window.innerHeight];")
            if list(inside) == list(size):
                return
            window = self._http("GET", "/window/rect")
            self._http("POST", "/window/rect", {
                "width": window["width"] + size[0] - inside[0],
                "height": window["height"] + size[1] - inside[1]})

    def open(self):
        self._http("POST", "/url", {"url": self.site.url})

    def script(self, body, *args):
        settled, value = self._http("POST", "/execute/async",
                                    {"script": SCRIPT % body, "args": list(args)})
        if not settled:
            raise RuntimeError(value)
        return value

    def _act(self, kind, actions):
        source = {"type": kind, "id": kind, "actions": actions}
        if kind == "pointer":
            source["parameters"] = {"pointerType": "mouse"}
        self._http("POST", "/actions", {"actions": [source]})

    def pointer(self, steps):
        self._act("pointer", engines.w3c_pointer_actions(steps))

    def double_click(self, x, y):
        self._act("pointer", engines.w3c_pointer_actions(
            [(x, y, True), (x, y, False), (x, y, True), (x, y, False)]))

    def key(self, modifiers, name):
        self._act("key", engines.w3c_key_actions(modifiers, name))

    def type(self, text):
        self._act("key", [action for character in text
                          for action in engines.w3c_key_actions([], character)])

    def capture(self, clip):
        return engines.crop(self.screenshot(), clip, self.script("return devicePixelRatio;"))

    def screenshot(self):
        return base64.b64decode(self._http("GET", "/screenshot"))

    def reload(self):
        self._http("POST", "/refresh")

    def offline(self):
        # WebKitWebDriver cannot tell the browser that it is offline: the server ends.
        self.site.stop()

    def accessibility(self):
        raise engines.Missing("WebKitWebDriver gives no accessibility tree")

    def manifest(self):
        raise engines.Missing("WebKitGTK reads no web app manifest")

    def quit(self):
        if self.session:
            try:
                self._http("DELETE", "", in_session=True)
            except (OSError, RuntimeError):
                pass
            self.session = None
        for process in reversed(self.processes):
            process.kill()
            process.wait()
        self.processes = []
        self.site.stop()
        shutil.rmtree(self.folder, ignore_errors=True)
