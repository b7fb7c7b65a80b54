"""The browser session of one end-to-end test of the web build (adapters/web.sh starts and speaks
to it):
  session.py REQUESTS REPLIES LOG SCALE PAGE [ARGS...]
opens the program's PAGE (a page, a .js, or a folder with qg58.html) with ARGS in the browser
engine E2E_BROWSER names (chromium, the default: headless Chromium; firefox: headless Firefox ESR;
webkit: WebKitGTK's MiniBrowser on a virtual display of its own; engine_*.py each) at the
device-pixel ratio SCALE, and answers requests until it is told to quit or REQUESTS ends. The
browser's language is E2E_WEB_LANG's (such as de-DE) where that is set, E2E_WEB_OPEN=file opens
the page from its file:// URL instead of a web server of its own, E2E_WEB_WASM_TYPE is the type
the server gives .wasm files (application/wasm by default), and E2E_WEB_DEVICE="WIDTH HEIGHT
RATIO" emulates a phone of that size (CSS pixels) and device-pixel ratio, with touch input
(Chromium only). A request is one line of tab-separated fields: its tag, a command and its
arguments; each answer is a line "TAG STATUS COUNT" and COUNT lines, the facts asked for, or why
not when STATUS is 1. The first answer, tagged 0, tells whether the page opened. The program's
output goes into LOG.

A window is named by its caption; places and sizes are in device pixels, as the screenshots have
them: CSS pixels times devicePixelRatio."""
import base64
import faulthandler
import importlib
import json
import os
import select
import subprocess
import sys
import threading
import time

# No compiled copy of the modules is left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../tools"))
import engines  # noqa: E402
import headless_chromium  # noqa: E402

# The tools the checks of the page's accessibility run, as tools/npm installs them.
NPM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../tools/npm/node_modules")
AXE = os.path.join(NPM, "axe-core/axe.min.js")
LIGHTHOUSE = os.path.join(NPM, "lighthouse/cli/index.js")
# Two clicks at one place within this time are a double click.
DOUBLE_CLICK_SECONDS = 0.5
# The page's size in CSS pixels, the screen's of the other systems' tests.
SCREEN = (1024, 768)
# How long the session waits for a request before it takes the program's output.
IDLE_SECONDS = 0.1
# An answer slower than this is written to the log once it has come; a step of the session that
# has not ended after STUCK_SECONDS is written there while it lasts (Watch), so that a request the
# test gives up on is named too.
SLOW_SECONDS = 5
STUCK_SECONDS = 30
# How long a reload may take until the new page is there.
RELOAD_SECONDS = 20

# The engines by the names E2E_BROWSER gives, each a module engine_NAME.py.
ENGINES = ("chromium", "firefox", "webkit")
# Keys the browser keeps for itself, which never reach the page.
BROWSER_KEYS = {"alt+F4": "Alt+F4 closes the browser, not the program's window"}

# What every query of the page's windows shares.
DESKTOP = """
const scale = window.devicePixelRatio;
const clientOf = w => w.querySelector('div.qg58-client');
const windows = () => [...document.querySelectorAll('div.qg58-window')];
const windowOf = caption => windows().find(w => w.dataset.caption === caption);
const shows = w => !w.hidden && getComputedStyle(w).display !== 'none';
// Each edge at the device pixel the browser paints it on.
const place = (r, origin) => {
  const at = v => Math.round(v * scale);
  const x = at(r.left) - at(origin.left);
  const y = at(r.top) - at(origin.top);
  return [x, y, at(r.right) - at(r.left), at(r.bottom) - at(r.top)].join(' ');
};
const screen = {left: 0, top: 0};
// A hidden window has a place too: it is laid out unseen for the moment of the query, which no
// painting comes between.
const laidOut = (w, measure) => {
  if (shows(w)) return measure();
  const [hidden, visibility] = [w.hidden, w.style.visibility];
  w.hidden = false;
  w.style.visibility = 'hidden';
  try { return measure(); } finally { w.hidden = hidden; w.style.visibility = visibility; }
};
const frameOf = w => laidOut(w, () => place(w.getBoundingClientRect(), screen));
const clientPlaceOf = w => laidOut(w, () => place(clientOf(w).getBoundingClientRect(), screen));
const controlOf = (w, name) => clientOf(w).querySelector('[data-name="' + name + '"]');
const textOf = element => {
  if (element.matches('input, textarea')) return element.value.split('\\n').join('\\\\r\\\\n');
  // A button's access key stands in <u>, where its caption has the "&".
  return [...element.childNodes].map(node =>
    node.nodeName === 'U' ? '&' + node.textContent : node.textContent).join('');
};
const focused = () => document.activeElement;
"""


def js(body):
    return DESKTOP + body


class Refusal(Exception):
    """A request that cannot be answered, with why."""


class Session:
    def __init__(self, engine, log):
        self.engine = engine
        self.log = log
        self.exit_code = None
        self.last_click = (None, None, None, 0)

    def devtools(self):
        """Chromium's driver, for what only its DevTools protocol does."""
        return devtools(self.engine, "do so")

    # The program

    def take_output(self):
        lines, code = self.engine.script(headless_chromium.TAKE_OUTPUT)
        for stream, text in lines:
            self.log.write(text + "\n")
        self.log.flush()
        if code is not None:
            self.exit_code = code

    def do_exit(self):
        self.take_output()
        if self.exit_code is None:
            raise Refusal("the program runs")
        return [self.exit_code]

    # Its windows

    def window_facts(self, caption, script, *args):
        """What SCRIPT returns for the window W captioned CAPTION; ARGS are its arguments[1]
        on."""
        facts = self.engine.script(js(
            "const w = windowOf(arguments[0]); if (!w) return null;" + script), caption, *args)
        if facts is None:
            raise Refusal("the program has no window captioned " + caption)
        return facts

    def do_find(self, caption):
        shown = self.engine.script(js("""
            const w = windowOf(arguments[0]);
            if (w) return shows(w);
            // A page that has no windows at all says why.
            return windows().length ? false : document.body.innerText.trim();"""), caption)
        if shown is not True:
            raise Refusal("no window captioned %s shows%s" % (
                caption, ("; the page shows only '%s'" % shown) if shown else ""))
        return [caption]

    def do_mapped(self):
        return self.engine.script(js(
            "return windows().filter(shows).map(w => w.dataset.caption);"))

    def do_active(self, caption):
        if not self.window_facts(caption,
                                 "return shows(w) && w.classList.contains('qg58-active');"):
            raise Refusal("%s is not the active window" % caption)
        return []

    def do_rect(self, caption):
        return [self.window_facts(caption, "return frameOf(w);")]

    def do_client(self, caption):
        return [self.window_facts(caption, "return clientPlaceOf(w);")]

    # The state of a window at one moment: the window itself has the focus when it is active and
    # none of its controls has it.
    STATE = {
        "visible": "shows(w) ? 1 : 0",
        "enabled": "w.classList.contains('qg58-disabled') ? 0 : 1",
        "minimised": "0",
        "foreground": "shows(w) && w.classList.contains('qg58-active') ? 1 : 0",
        "focus": "shows(w) && w.classList.contains('qg58-active') &&"
                 " !(focused() && focused().closest('[data-name]')) ? 1 : 0",
        "rect": "frameOf(w)",
        "client": "clientPlaceOf(w)",
        # Only the page's report knows an owner.
        "owner": "w.dataset.owner ?? null",
    }

    def do_state(self, caption, *keys):
        unknown = [key for key in keys if key not in self.STATE]
        if unknown:
            raise Refusal("the page tells no %s of a window" % " or ".join(unknown))
        facts = self.window_facts(caption, "return [%s];" % ", ".join(self.STATE[k] for k in keys))
        untold = [key for key, fact in zip(keys, facts) if fact is None]
        if untold:
            raise Refusal("the page tells no %s of %s" % (" or ".join(untold), caption))
        return [str(fact) for fact in facts]

    CONTROL = {
        "text": "textOf(c)",
        "place": "laidOut(w, () => place(c.getBoundingClientRect(),"
                 " clientOf(w).getBoundingClientRect()))",
        "enabled": "c.disabled ? 0 : 1",
        "focus": "c === focused() ? 1 : 0",
    }

    def do_control(self, caption, key, *names):
        if key not in self.CONTROL:
            raise Refusal("the page tells no %s of a control" % key)
        facts = self.window_facts(caption, """
            const facts = [];
            for (const name of arguments[1]) {
              const c = controlOf(w, name);
              if (!c) return [name];
              facts.push(String(%s));
            }
            return [null, facts];""" % self.CONTROL[key], list(names))
        if facts[0] is not None:
            raise Refusal("%s has no control %s" % (caption, facts[0]))
        return facts[1]

    def do_says(self, caption, text):
        texts = self.window_facts(caption, """
            return [...clientOf(w).querySelectorAll('[data-name], .qg58-report-text, button')]
                .map(textOf);""")
        if text not in texts:
            raise Refusal("no control of %s shows '%s'" % (caption, text))
        return []

    def do_textheight(self):
        """The height of the main window's text as the browser lays out its font, measured as
        the page measures it: a line's ascent and descent, rounded."""
        return [self.window_facts("QG58f1", """
            const context = document.createElement('canvas').getContext('2d');
            context.font = getComputedStyle(clientOf(w)).font;
            const metrics = context.measureText('Xg');
            return Math.round(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent);""")]

    def do_buttons(self, caption):
        return self.window_facts(caption, """
            return [...clientOf(w).querySelectorAll('button')].filter(b => b.offsetParent)
                .map(textOf);""")

    def do_focus(self, name):
        facts = self.window_facts("QG58f1", """
            const f = focused(), c = controlOf(w, arguments[1]);
            return [c === f, f && f.dataset.name || (f && f.nodeName)];""", name)
        if not facts[0]:
            raise Refusal("%s does not have the focus, %s has it" % (name, facts[1]))
        return []

    def do_focused(self):
        """What has the keyboard focus: the caption of the window it is in, then the control's
        name, "close box", "OK" or "window" (the window itself); nothing while no window has
        it."""
        facts = self.engine.script(js("""
            const f = focused(), w = f && f.closest('div.qg58-window');
            if (!w) return [];
            return [w.dataset.caption, f.dataset.name || (f.matches('button.qg58-close')
                ? 'close box' : f === w ? 'window' : f.textContent)];"""))
        return facts

    # The page itself

    def do_title(self):
        return [self.engine.script("return document.title;")]

    def do_icon(self, path):
        """Writes the file that the page's <link rel=icon> names to PATH; prints the type the
        link gives it."""
        found = self.engine.script("""
            const link = document.querySelector('link[rel~="icon"]');
            if (!link) return null;
            return fetch(link.href).then(response => response.arrayBuffer()).then(bytes => {
              let text = '';
              for (const byte of new Uint8Array(bytes)) text += String.fromCharCode(byte);
              return [link.type, btoa(text)];
            }).catch(error => ['', 'fetch: ' + error]);""")
        if found is None:
            raise Refusal("the page has no <link rel=icon>")
        kind, data = found
        if data.startswith("fetch: "):
            raise Refusal("the page's icon cannot be read: " + data[len("fetch: "):])
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))
        return [kind]

    def do_accessibility(self):
        """The page's accessibility tree as the browser gives it to assistive technology: one
        line "role|name|description" for each node that is not ignored."""
        def value(node, key):
            return str(node.get(key, {}).get("value", "")).replace("\n", " ")

        return ["%s|%s|%s" % (value(node, "role"), value(node, "name"),
                              value(node, "description"))
                for node in self.engine.accessibility() if not node.get("ignored")]

    def do_axe(self, scope):
        """The violations that axe-core finds in the page, one line "impact|rule|targets" each.
        While a window (role dialog or alertdialog) shows, axe takes it for an open modal dialog
        and checks only inside it: SCOPE "dialog" checks so, SCOPE "page" checks the whole page,
        each window a group for the moment of the check and its role back afterwards."""
        if not self.engine.script("return !!window.axe;"):
            with open(AXE) as source:
                self.engine.script(source.read())
        return self.engine.script("""
            const windows = arguments[0] === 'page'
                ? [...document.querySelectorAll('[role=dialog], [role=alertdialog]')] : [];
            const roles = windows.map(w => w.getAttribute('role'));
            windows.forEach(w => w.setAttribute('role', 'group'));
            return axe.run(document, {resultTypes: ['violations']}).then(results => {
              windows.forEach((w, i) => w.setAttribute('role', roles[i]));
              return results.violations.map(v => [v.impact, v.id,
                  v.nodes.map(n => n.target.join(' ')).join(', ')].join('|'));
            }, error => {
              windows.forEach((w, i) => w.setAttribute('role', roles[i]));
              return ['error|axe|' + error];
            });""", scope)

    def do_lighthouse(self, report):
        """Lighthouse's accessibility category for the page as it loads, in a browser of its
        own: the score (0 to 100), then a line "audit|title" for each audit that failed. The
        whole report is written to REPORT."""
        run = subprocess.run(
            ["node", LIGHTHOUSE, self.engine.url, "--only-categories=accessibility",
             "--output=json", "--output-path=" + report, "--quiet",
             "--chrome-flags=--headless=new --no-sandbox --disable-gpu"],
            env={**os.environ, "CHROME_PATH": "/usr/bin/chromium"}, stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT, text=True, timeout=180)
        try:
            with open(report) as out:
                result = json.load(out)
        except (OSError, ValueError):
            raise Refusal("Lighthouse wrote no report (exit code %d): %s" %
                          (run.returncode, run.stdout.strip()[-500:]))
        category = result["categories"]["accessibility"]
        audits = result["audits"]
        failed = ["%s|%s" % (ref["id"], audits[ref["id"]]["title"])
                  for ref in category["auditRefs"]
                  if ref["weight"] > 0 and audits[ref["id"]]["score"] not in (None, 1)]
        if category["score"] is None:
            raise Refusal("Lighthouse gives no accessibility score")
        return [str(round(category["score"] * 100))] + failed

    def do_live(self):
        """The live regions of the page's accessibility tree, whose changes assistive technology
        tells as they come: one line "role|politeness|text" for each outermost one, its text that
        of the text nodes inside it."""
        nodes = self.engine.accessibility()
        by_id = {node["nodeId"]: node for node in nodes}

        def live(node):
            for prop in node.get("properties", []):
                if prop["name"] == "live" and prop["value"].get("value") not in (None, "off"):
                    return prop["value"]["value"]
            return None

        def texts(node):
            if not node.get("ignored") and node["role"].get("value") == "StaticText":
                return [str(node.get("name", {}).get("value", ""))]
            return [text for child in node.get("childIds", []) if child in by_id
                    for text in texts(by_id[child])]

        return ["%s|%s|%s" % (node["role"].get("value"), live(node), " ".join(texts(node)))
                for node in nodes
                if not node.get("ignored") and live(node) and
                not (node.get("parentId") in by_id and live(by_id[node["parentId"]]))]

    def do_controlled(self):
        if not self.engine.script(
                "return !!(navigator.serviceWorker && navigator.serviceWorker.controller);"):
            raise Refusal("no service worker controls the page")
        return []

    def do_worker_settled(self):
        """Asks the browser to look for a new service worker of the page and waits until none is
        being installed: the worker that takes over once the page is closed is then the one the
        server has now. Refused when the page has no worker by then."""
        state = self.engine.script("""
            return navigator.serviceWorker.getRegistration().then(async registration => {
              if (!registration) return 'no service worker is registered';
              try { await registration.update(); } catch (error) { return String(error); }
              const deadline = Date.now() + 20000;
              while (registration.installing || !(registration.waiting || registration.active)) {
                if (Date.now() > deadline) return 'the new service worker was not installed';
                await new Promise(resolve => setTimeout(resolve, 50));
              }
              return '';
            });""")
        if state:
            raise Refusal(state)
        return []

    def do_digests(self, *names):
        """The SHA-256 of each of the page's files NAMES as the page fetches it now (through its
        service worker, if one controls it), in hex, a line each."""
        found = self.engine.script("""
            return Promise.all(arguments[0].map(name => fetch(name).then(response => {
              if (!response.ok) throw new Error(name + ': ' + response.status);
              return response.arrayBuffer();
            }).then(bytes => crypto.subtle.digest('SHA-256', bytes)).then(digest =>
              [...new Uint8Array(digest)].map(b => b.toString(16).padStart(2, '0')).join(''))))
              .catch(error => String(error));""", list(names))
        if isinstance(found, str):
            raise Refusal("the page could not fetch its files: " + found)
        return found

    def do_manifest(self):
        """The web app's manifest as the browser reads it for the page: the name of its file,
        then the name and the start address it gives. Refused while the page names none, or when
        the browser finds errors in it."""
        url, errors, data = self.engine.manifest()
        if not url:
            raise Refusal("the page names no manifest")
        if errors:
            raise Refusal("the browser finds errors in the manifest: " + "; ".join(errors))
        data = json.loads(data or "{}")
        return [url.rsplit("/", 1)[-1], str(data.get("name", "")),
                str(data.get("start_url", ""))]

    def do_fetches(self, name):
        """How the page fetched its file NAME: one line for each fetch, what started it (as the
        browser's resource timing names it: "link" for a <link rel=preload>, "script", "fetch")."""
        return self.engine.script("""
            return performance.getEntriesByType('resource')
                .filter(entry => new URL(entry.name).pathname.endsWith('/' + arguments[0]))
                .map(entry => entry.initiatorType);""", name)

    def do_offline(self):
        """Takes the network away: the page's server ends and the browser is offline."""
        self.engine.offline()
        return []

    def do_metrics(self, width, height, ratio):
        """Gives the page WIDTH x HEIGHT CSS pixels at the device-pixel RATIO from now on."""
        # A headless browser paints no frame until it is asked for one, and may tell the page of
        # a new resolution only with the next change: the new metrics come by way of one pixel
        # less across, each followed by a frame, as a zoom comes with a new size of the page.
        for across in (int(width) - 1, int(width)):
            emulate(self.devtools(), across, int(height), float(ratio), False, False)
            self.engine.screenshot()
        return []

    def do_outside(self):
        """Every part of a shown window that is not wholly on the page, a line "caption part":
        the title bar, the close box and each control. The page is as large as the screen
        shows it unscaled: a phone's browser shrinks a page larger than its screen."""
        return self.engine.script(js("""
            const out = [];
            const across = Math.min(innerWidth, window.screen.width);
            const down = Math.min(innerHeight, window.screen.height);
            const inside = r => r.left >= 0 && r.top >= 0 && r.right <= across &&
                                r.bottom <= down && r.width > 0 && r.height > 0;
            for (const w of windows().filter(shows)) {
              const parts = [['title bar', w.querySelector('.qg58-titlebar')],
                             ['close box', w.querySelector('.qg58-close')],
                             ...[...clientOf(w).querySelectorAll('[data-name]')]
                                .map(c => [c.dataset.name, c])];
              for (const [name, part] of parts) {
                if (!inside(part.getBoundingClientRect())) out.push(w.dataset.caption + ' ' + name);
              }
            }
            return out;"""))

    def do_title_bar_on_page(self, caption):
        """The part of the window's title bar that lies on the page: its width and height in CSS
        pixels."""
        return [self.window_facts(caption, """
            const r = w.querySelector('.qg58-titlebar').getBoundingClientRect();
            const across = Math.min(r.right, innerWidth) - Math.max(r.left, 0);
            const down = Math.min(r.bottom, innerHeight) - Math.max(r.top, 0);
            return Math.max(0, Math.floor(across)) + ' ' + Math.max(0, Math.floor(down));""")]

    def do_canvas(self, caption, name, path):
        """Writes the device pixels of the window's picture NAME as its canvas holds them to PATH
        (RGB rows) and answers their width and height."""
        found = self.window_facts(caption, """
            const c = controlOf(w, arguments[1]);
            if (!c || c.tagName !== 'CANVAS' || !c.width || !c.height) return false;
            const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let text = '';
            for (let i = 0; i < data.length; i += 4) {
              text += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
            }
            return [c.width, c.height, btoa(text)];""", name)
        if not found:
            raise Refusal("%s has no picture %s with pixels" % (caption, name))
        with open(path, "wb") as out:
            out.write(base64.b64decode(found[2]))
        return ["%d %d" % (found[0], found[1])]

    def do_close_box(self, caption):
        """The size of the window's close box in CSS pixels: its width and height."""
        return [self.window_facts(caption, """
            const r = w.querySelector('.qg58-close').getBoundingClientRect();
            return Math.round(r.width) + ' ' + Math.round(r.height);""")]

    def control_centre(self, caption, name):
        """The middle of the window's control NAME or, for "title bar", of the part of its title
        bar on the page left of the close box, in CSS pixels of the page."""
        point = self.window_facts(caption, """
            if (arguments[1] === 'title bar') {
              const r = w.querySelector('.qg58-titlebar').getBoundingClientRect();
              const close = w.querySelector('.qg58-close').getBoundingClientRect();
              const left = Math.max(r.left, 0), right = Math.min(close.left, innerWidth);
              const top = Math.max(r.top, 0), bottom = Math.min(r.bottom, innerHeight);
              return [(left + right) / 2, (top + bottom) / 2];
            }
            const c = controlOf(w, arguments[1]);
            if (!c) return false;
            const r = c.getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2];""", name)
        if not point:
            raise Refusal("%s has no control %s" % (caption, name))
        return point

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.devtools().execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": kind, "touchPoints": points})

    def do_tap(self, caption, name):
        """A tap of a finger on the middle of the window's control NAME (or its "title bar")."""
        x, y = self.control_centre(caption, name)
        self.touch("touchStart", x, y)
        self.touch("touchEnd", x, y)
        return []

    def do_touch_drag(self, caption, dx, dy):
        """A finger on the window's title bar, moved by DX DY CSS pixels of the page and lifted."""
        x, y = self.control_centre(caption, "title bar")
        self.touch("touchStart", x, y)
        for step in range(1, 6):
            self.touch("touchMove", x + int(dx) * step / 5, y + int(dy) * step / 5)
        # The finger rests before it is lifted: lifted while moving it would fling, and the next
        # tap would only stop the fling.
        time.sleep(0.3)
        self.touch("touchMove", x + int(dx), y + int(dy))
        self.touch("touchEnd", x + int(dx), y + int(dy))
        return []

    def do_fling(self, caption, x, y):
        """The mouse pressed on the window's title bar and moved to X Y of the page (CSS pixels,
        far past its edges too, as the pointer leaves the browser's window) before the release."""
        left, top = self.control_centre(caption, "title bar")
        mouse = lambda kind, at_x, at_y, buttons: self.devtools().execute_cdp_cmd(
            "Input.dispatchMouseEvent", {"type": kind, "x": at_x, "y": at_y, "button": "left",
                                         "buttons": buttons, "clickCount": 1})
        mouse("mouseMoved", left, top, 0)
        mouse("mousePressed", left, top, 1)
        for step in range(1, 6):
            mouse("mouseMoved", left + (int(x) - left) * step / 5,
                  top + (int(y) - top) * step / 5, 1)
        mouse("mouseReleased", int(x), int(y), 0)
        return []

    def do_key_as(self, key, code, *modifiers):
        """One press of the key at the place CODE (as a US keyboard names it) that types KEY in
        the keyboard's layout, with the MODIFIERS (alt, ctrl, shift) held."""
        bits = {"alt": 1, "ctrl": 2, "shift": 8}
        held = sum(bits[modifier] for modifier in modifiers)
        for kind in ("rawKeyDown", "keyUp"):
            self.devtools().execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": kind, "key": key, "code": code, "modifiers": held})
        return []

    def do_reopen(self):
        """Closes the page's tab and opens the page in a new one, as a user starts the app again;
        its program starts from the beginning."""
        driver = self.devtools()
        self.take_output()
        old = driver.current_window_handle
        driver.switch_to.new_window("tab")
        new = driver.current_window_handle
        driver.switch_to.window(old)
        driver.close()
        driver.switch_to.window(new)
        driver.execute_cdp_cmd("Emulation.setFocusEmulationEnabled", {"enabled": True})
        # The browser hands the page to a new service worker once no page of the old one is
        # open, and the old tab's end reaches it some time after its close: until then the
        # page opened anew is still the old worker's. It is then left for an empty page, which
        # is no page of the old worker's, and opened again, as a user starts the app again whose
        # start came too soon.
        deadline = time.monotonic() + 10
        while True:
            driver.get(self.engine.url)
            waiting = driver.execute_async_script("""
                const done = arguments[arguments.length - 1];
                if (!navigator.serviceWorker) return done(false);
                navigator.serviceWorker.getRegistration()
                    .then(registration => done(!!(registration && registration.waiting)),
                          () => done(false));""")
            if not waiting or time.monotonic() > deadline:
                break
            driver.get("about:blank")
            time.sleep(0.2)
        self.exit_code = None
        return []

    def do_reload(self):
        """Loads the page anew and waits until the new one stands in the old one's place; its
        program starts from the beginning."""
        self.take_output()
        self.engine.script("window.qg58FormerPage = true;")
        self.engine.reload()
        deadline = time.monotonic() + RELOAD_SECONDS
        while time.monotonic() < deadline:
            try:
                if self.engine.script("return !window.qg58FormerPage;"):
                    self.exit_code = None
                    return []
            except Exception:
                pass
            time.sleep(IDLE_SECONDS)
        raise Refusal("the page did not load again within %d s" % RELOAD_SECONDS)

    # Input

    def css_point(self, caption, part, x=0, y=0):
        """The CSS point of the page at X Y (device pixels) of the window's PART: its client area
        or its title bar."""
        return self.window_facts(caption, """
            const r = w.querySelector(arguments[1]).getBoundingClientRect();
            return [r.left + arguments[2] / scale, r.top + arguments[3] / scale, r.width];""",
                                 part, int(x), int(y))

    def do_click(self, caption, x, y):
        """One click; a second one at the same place soon after is the second of a double click,
        which the browser counts only in one of its engine's input actions."""
        since = time.monotonic() - self.last_click[3]
        left, top, _ = self.css_point(caption, "div.qg58-client", x, y)
        if self.last_click[:3] == (caption, x, y) and since < DOUBLE_CLICK_SECONDS:
            self.engine.double_click(left, top)
            self.last_click = (None, None, None, 0)
        else:
            self.engine.pointer([(left, top, True), (left, top, False)])
            self.last_click = (caption, x, y, time.monotonic())
        return []

    def do_raise(self, caption):
        # The browser has no task bar: a click on the caption brings a window to the front.
        left, top, _ = self.css_point(caption, "span.qg58-caption")
        self.engine.pointer([(left + 2, top + 2, True), (left + 2, top + 2, False)])
        return []

    def do_close(self, caption):
        left, top, _ = self.css_point(caption, "button.qg58-close")
        self.engine.pointer([(left + 3, top + 3, True), (left + 3, top + 3, False)])
        return []

    def do_move(self, caption, x, y):
        """Drags the title bar until the frame's top-left stands at X Y of the screen."""
        frame = [float(v) for v in self.do_rect(caption)[0].split()]
        scale = self.engine.script("return window.devicePixelRatio;")
        left, top, _ = self.css_point(caption, "div.qg58-titlebar", 4 * scale, 4 * scale)
        dx, dy = (int(x) - frame[0]) / scale, (int(y) - frame[1]) / scale
        self.engine.pointer([(left, top, True), (left + dx / 2, top + dy / 2, None),
                    (left + dx, top + dy, None), (left + dx, top + dy, False)])
        return []

    def do_key(self, *keys):
        for key in keys:
            if key in BROWSER_KEYS:
                raise Refusal(BROWSER_KEYS[key])
        for key in keys:
            *modifiers, name = key.split("+")
            self.engine.key([modifier.lower() for modifier in modifiers], name)
        return []

    def do_type(self, text):
        self.engine.type(text)
        return []

    # Pixels

    def do_capture(self, caption, path):
        clip = self.window_facts(caption, """
            if (!shows(w)) return false;
            const r = clientOf(w).getBoundingClientRect();
            return [r.left, r.top, r.width, r.height];""")
        if not clip:
            raise Refusal("%s does not show" % caption)
        width, rgb = self.engine.capture(clip)
        with open(path, "wb") as out:
            out.write(rgb)
        return [str(width)]

    def do_screenshot(self, path):
        with open(path, "wb") as out:
            out.write(self.engine.screenshot())
        return []

    def answer(self, fields):
        if not fields or not fields[0]:
            raise Refusal("the session knows no empty request")
        command = getattr(self, "do_" + fields[0], None)
        if command is None:
            raise Refusal("the session knows no request " + fields[0])
        try:
            return command(*fields[1:])
        except engines.Missing as why:
            raise Refusal(str(why))


def reply(out, tag, status, lines):
    lines = [str(line).replace("\n", " ") for line in lines]
    out.write("%s %d %d\n" % (tag, status, len(lines)) + "".join(line + "\n" for line in lines))
    out.flush()


class Watch:
    """Writes to the log what the session is doing, and where each of its threads is, once one
    step has not ended after STUCK_SECONDS: a request that a test gives up on is named too."""

    def __init__(self):
        self._step = None
        self._reported = False
        self._lock = threading.Lock()
        threading.Thread(target=self._watch, daemon=True).start()

    def step(self, what, call):
        with self._lock:
            self._step = (what, time.monotonic())
            self._reported = False
        try:
            return call()
        finally:
            with self._lock:
                self._step = None

    def _watch(self):
        while True:
            time.sleep(1)
            with self._lock:
                if self._step is None or self._reported:
                    continue
                what, started = self._step
                if time.monotonic() - started < STUCK_SECONDS:
                    continue
                self._reported = True
            print("session: %s has not ended after %d s; the session's threads:" %
                  (what, STUCK_SECONDS), file=sys.stderr, flush=True)
            faulthandler.dump_traceback(file=sys.stderr, all_threads=True)


def first_line(error):
    """The first line of the exception's message, or its kind where it has none."""
    lines = str(error).strip().splitlines()
    return lines[0] if lines else type(error).__name__


def serve(session, requests, replies):
    watch = Watch()
    pending = b""
    while True:
        ready, _, _ = select.select([requests], [], [], IDLE_SECONDS)
        if not ready:
            watch.step("taking the program's output", session.take_output)
            continue
        chunk = os.read(requests, 65536)
        if not chunk:
            return
        pending += chunk
        while b"\n" in pending:
            line, pending = pending.split(b"\n", 1)
            tag, *fields = line.decode().split("\t")
            if fields == ["quit"]:
                session.take_output()
                return
            asked = time.monotonic()
            try:
                reply(replies, tag, 0,
                      watch.step("the request " + " ".join(fields), lambda: session.answer(fields)))
            except Refusal as why:
                reply(replies, tag, 1, [str(why)])
            except Exception as error:
                reply(replies, tag, 1, ["the browser failed: %s" % first_line(error)])
            took = time.monotonic() - asked
            if took > SLOW_SECONDS:
                session.log.write("session: %s took %.1f s\n" % (" ".join(fields), took))
                session.log.flush()


def devtools(engine, what):
    """The engine's Chromium driver, for what only Chromium's DevTools protocol can do (WHAT)."""
    if not hasattr(engine, "driver"):
        raise engines.Missing("only Chromium's DevTools protocol can %s, not %s's driver" %
                              (what, engine.version.split()[0]))
    return engine.driver


def emulate(driver, width, height, ratio, mobile, touch):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": mobile})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                           {"enabled": touch, "maxTouchPoints": 5 if touch else 1})


def main():
    request_path, reply_path, log_path, scale, page, *args = sys.argv[1:]
    name = os.environ.get("E2E_BROWSER") or "chromium"
    # A test that runs again adds its session to the log of the one before.
    print("session: %s opens %s in %s" % (time.strftime("%Y-%m-%d %H:%M:%S"), page, name),
          file=sys.stderr, flush=True)
    requests = os.open(request_path, os.O_RDONLY)
    with open(reply_path, "w") as replies, open(log_path, "w") as log:
        try:
            if name not in ENGINES:
                raise ValueError("there is no engine %s, only %s" % (name, ", ".join(ENGINES)))
            device = os.environ.get("E2E_WEB_DEVICE")
            engine = importlib.import_module("engine_" + name).Engine(
                page, args, scale=float(scale), size=SCREEN,
                lang=os.environ.get("E2E_WEB_LANG") or None,
                from_file=os.environ.get("E2E_WEB_OPEN") == "file",
                types={".wasm": os.environ["E2E_WEB_WASM_TYPE"]}
                if os.environ.get("E2E_WEB_WASM_TYPE") else None)
            if device:
                width, height, ratio = device.split()
                emulate(devtools(engine, "emulate a phone"), int(width), int(height),
                        float(ratio), True, True)
        except Exception as error:
            reply(replies, 0, 1, ["%s did not start: %s" % (name, str(error).strip())])
            return 1
        try:
            print("session: %s" % engine.version, file=sys.stderr, flush=True)
            engine.open()
            reply(replies, 0, 0, [])
            serve(Session(engine, log), requests, replies)
        finally:
            engine.quit()
    return 0


if __name__ == "__main__":
    sys.exit(main())
