"""Debian's Firefox ESR, headless, for the page's end-to-end session (engines.py lists what an
engine does): over Firefox's own WebDriver BiDi through puppeteer-core, in a node program of its
own (engine_firefox.mjs), which answers one JSON line for each it is given. The device-pixel ratio
is the profile's preference layout.css.devPixelsPerPx, which Firefox holds in whole sixtieths of
a CSS pixel: 1.75 becomes 60/34."""
import base64
import json
import os
import signal
import subprocess

import engines
import headless_chromium

FIREFOX = "/usr/bin/firefox-esr"
PROGRAM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "engine_firefox.mjs")

# The keys by their xdotool names, as puppeteer names them.
KEYS = {"Return": "Enter", "Tab": "Tab", "BackSpace": "Backspace", "End": "End", "Home": "Home",
        "space": " ", "Escape": "Escape", "Delete": "Delete", "Left": "ArrowLeft",
        "Right": "ArrowRight", "Up": "ArrowUp", "Down": "ArrowDown", "F6": "F6"}


class Engine:
    def __init__(self, page, args, scale, size, lang, from_file, types):
        self.site = engines.Site(page, args, from_file, types)
        self.url = self.site.url
        settings = {"executable": FIREFOX, "scale": scale or 1, "size": list(size),
                    "lang": lang or "en-US"}
        # Its messages go where the session's go, into the test's browser log. puppeteer ends
        # the browser on a SIGTERM, which the program is sent when the session ends.
        self.process = subprocess.Popen(["node", PROGRAM, json.dumps(settings)],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        preexec_fn=engines.dies_with_session(signal.SIGTERM))
        try:
            self.version = "Firefox " + self.call("version").split("/")[-1]
        except BaseException:
            self.quit()
            raise

    def call(self, op, **fields):
        self.process.stdin.write((json.dumps({"op": op, **fields}) + "\n").encode())
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise RuntimeError("Firefox's driver has ended (exit code %s)" % self.process.wait())
        reply = json.loads(line)
        if "error" in reply:
            raise RuntimeError(reply["error"])
        return reply["value"]

    def open(self):
        self.call("open", url=self.site.url)

    def script(self, body, *args):
        return self.call("script", body=body, args=list(args))

    def pointer(self, steps):
        self.call("pointer", steps=[[round(x), round(y), down] for x, y, down in steps])

    def double_click(self, x, y):
        self.call("double_click", x=round(x), y=round(y))

    def key(self, modifiers, name):
        if name not in KEYS and len(name) != 1:
            raise engines.Missing("the session knows no key " + name)
        self.call("key", held=modifiers, key=KEYS.get(name, name))

    def type(self, text):
        self.call("type", text=text)

    def capture(self, clip):
        x, y, width, height = clip
        png = base64.b64decode(self.call("screenshot", clip={"x": x, "y": y, "width": width,
                                                             "height": height}))
        width, _, rgb = headless_chromium.png_to_rgb(png)
        return width, rgb

    def screenshot(self):
        return base64.b64decode(self.call("screenshot", clip=None))

    def reload(self):
        self.call("reload")

    def offline(self):
        self.call("offline")
        self.site.stop()

    def accessibility(self):
        raise engines.Missing("Firefox's WebDriver BiDi gives no accessibility tree")

    def manifest(self):
        raise engines.Missing("Firefox reads no web app manifest")

    def quit(self):
        """The end of its input ends the browser; after 10 s a SIGTERM does, and after 10 more
        the program is killed."""
        try:
            self.process.stdin.close()
            self.process.wait(10)
        except (OSError, subprocess.TimeoutExpired):
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.site.stop()
