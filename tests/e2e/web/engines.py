"""What the browser engines of the page's end-to-end session (session.py) share. Each engine
module (engine_chromium, engine_firefox, engine_webkit) has a class Engine with these methods,
the only ones the session calls:

  Engine(page, args, scale, size, lang, from_file, types)  starts the browser with the page's
                                site (Site)
  open()                        loads the page; returns once it is on its way
  script(body, *args)           runs BODY, a function's body that finds ARGS in arguments[0] on,
                                in the page and gives what it returns (a promise's value once it
                                is settled), as JSON has it
  pointer(actions)              moves the mouse through (x, y, down) steps, CSS pixels of the
                                page, pressing its left button where down is True and releasing it
                                where False
  double_click(x, y)            two clicks there that the browser takes for a double click
  key(modifiers, name)          presses the key NAME (xdotool's names, as the scenarios write
                                them) with the MODIFIERS ("shift", "alt", "ctrl") held
  type(text)                    types TEXT
  capture(clip)                 the CSS rectangle CLIP (x, y, width, height) of the page as
                                (width, raw RGB rows) in device pixels
  screenshot()                  a PNG of the page in device pixels
  reload()                      loads the page anew; returns once that has begun
  offline()                     takes the network away: the page's server ends, and the browser is
                                offline where its driver can tell it so
  accessibility(), manifest()   the accessibility tree's nodes and the web app's manifest (its
                                address, the errors found in it, its text) as the browser reads
                                it, in the terms of Chromium's DevTools protocol, the only one
                                that tells them
  quit()                        ends the browser and what it started, whatever state they are in

A request the engine cannot carry out raises Missing with why; the session refuses it with that.

The browser's name and version, for the log, are in Engine.version once it has started, the
page's address in Engine.url."""
import ctypes
import signal
import socket
import urllib.parse

import headless_chromium


class Missing(Exception):
    """What an engine's driver cannot do, with why."""


# The keys by their xdotool names, and the modifiers, as WebDriver's key actions (and selenium's
# Keys) write them.
W3C_KEYS = {"Return": "\ue007", "Tab": "\ue004", "BackSpace": "\ue003", "End": "\ue010",
            "Home": "\ue011", "space": "\ue00d", "Escape": "\ue00c", "Delete": "\ue017",
            "Left": "\ue012", "Right": "\ue014", "Up": "\ue013", "Down": "\ue015",
            "F6": "\ue036"}
W3C_MODIFIERS = {"shift": "\ue008", "ctrl": "\ue009", "alt": "\ue00a"}


def w3c_key(name):
    if name in W3C_KEYS:
        return W3C_KEYS[name]
    if len(name) != 1:
        raise Missing("the session knows no key " + name)
    return name


def w3c_key_actions(modifiers, name):
    """The key actions of one chord: the modifiers down, the key pressed, the modifiers up."""
    held = [W3C_MODIFIERS[modifier] for modifier in modifiers]
    key = w3c_key(name)
    return ([{"type": "keyDown", "value": value} for value in held + [key]] +
            [{"type": "keyUp", "value": value} for value in [key] + held[::-1]])


def w3c_pointer_actions(steps):
    actions = []
    for x, y, down in steps:
        actions.append({"type": "pointerMove", "duration": 0, "origin": "viewport",
                        "x": round(x), "y": round(y)})
        if down is True:
            actions.append({"type": "pointerDown", "button": 0})
        elif down is False:
            actions.append({"type": "pointerUp", "button": 0})
    return actions


class Site:
    """The page's address: served by a PageServer of the session's own on 127.0.0.1, which gives
    files the TYPES by extension where they are asked for, or, FROM_FILE, its file:// URL (a page
    that needs no other file), with the program's ARGS in its query."""

    def __init__(self, path, args, from_file, types):
        folder, page, made_pages = headless_chromium.page_of(path)
        if from_file and made_pages:
            raise ValueError("%s has no page of its own to open from the disk" % path)
        self._server = (None if from_file
                        else headless_chromium.PageServer(folder, made_pages, types))
        origin = "file://" + urllib.parse.quote(folder) if from_file else self._server.origin
        self.url = "%s/%s?%s" % (origin, urllib.parse.quote(page),
                                 headless_chromium.query_of(args, {}))

    def stop(self):
        """Ends the server: from now on every request for the page fails, as offline."""
        if self._server is not None:
            self._server.stop()
            self._server = None


def free_port():
    """A TCP port of 127.0.0.1 that no one listens on at this moment."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


_PR_SET_PDEATHSIG = 1


def dies_with_session(signal_number=signal.SIGKILL):
    """What a helper process runs first (preexec_fn): SIGNAL_NUMBER comes to it when the session
    ends, however that ends, so that no browser outlives the test that started it."""
    return lambda: ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal_number)


def crop(png, clip, scale):
    """The CSS rectangle CLIP of the page's screenshot PNG (device pixels at the ratio SCALE) as
    (width, raw RGB rows), its edges rounded as the session rounds places."""
    width, height, rgb = headless_chromium.png_to_rgb(png)
    x, y, w, h = clip
    left, top = round(x * scale), round(y * scale)
    right, bottom = min(width, round((x + w) * scale)), min(height, round((y + h) * scale))
    rows = [rgb[(row * width + left) * 3:(row * width + right) * 3] for row in range(top, bottom)]
    return right - left, b"".join(rows)

