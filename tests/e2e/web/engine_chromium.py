"""Debian's headless Chromium for the page's end-to-end session (engines.py lists what an engine
does), through chromedriver (tools/headless_chromium.py), with the DevTools protocol for what
WebDriver lacks: a double click, the accessibility tree, the manifest, the network taken away."""
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder

import engines
import headless_chromium


class Engine:
    def __init__(self, page, args, scale, size, lang, from_file, types):
        self.browser = headless_chromium.Browser(page, args, scale=scale, size=size, lang=lang,
                                                 from_file=from_file, types=types)
        self.driver = self.browser.driver
        self.url = self.browser.url
        self.version = "Chromium " + self.driver.capabilities.get("browserVersion", "")

    def open(self):
        self.browser.open()

    def script(self, body, *args):
        return self.driver.execute_script(body, *args)

    def pointer(self, steps):
        builder = ActionBuilder(self.driver)
        for x, y, down in steps:
            builder.pointer_action.move_to_location(round(x), round(y))
            if down is True:
                builder.pointer_action.pointer_down()
            elif down is False:
                builder.pointer_action.pointer_up()
        builder.perform()

    def double_click(self, x, y):
        # WebDriver's actions count each click as a first one.
        for kind in ("mousePressed", "mouseReleased"):
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": x, "y": y, "button": "left", "clickCount": 2})

    def key(self, modifiers, name):
        chain = ActionChains(self.driver)
        for modifier in modifiers:
            chain.key_down(engines.W3C_MODIFIERS[modifier])
        chain.send_keys(engines.w3c_key(name))
        for modifier in reversed(modifiers):
            chain.key_up(engines.W3C_MODIFIERS[modifier])
        chain.perform()

    def type(self, text):
        ActionChains(self.driver).send_keys(text).perform()

    def capture(self, clip):
        width, _, rgb = headless_chromium.png_to_rgb(self.browser.screenshot(clip))
        return width, rgb

    def screenshot(self):
        return self.browser.screenshot()

    def reload(self):
        self.driver.refresh()

    def offline(self):
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        self.browser.stop_serving()

    def accessibility(self):
        return self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]

    def manifest(self):
        manifest = self.driver.execute_cdp_cmd("Page.getAppManifest", {})
        return (manifest.get("url"), [error.get("message", "")
                                      for error in manifest.get("errors", [])],
                manifest.get("data"))

    def quit(self):
        self.browser.quit()

