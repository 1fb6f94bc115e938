"""Driving the browser build's page in Debian's chromium (headless, software WebGL) through
chromedriver: the browser's start, and the page's probe (qf_check, qf_locate) with touches.
Used by tests/web/browser_test.py and bench/web_page_bench.py.
"""
import os
import shutil
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


def find_browser():
    for name in (os.environ.get("QF_CHROMIUM"), "chromium", "chromium-browser"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise RuntimeError("no chromium on PATH (scripts/setup installs Debian's chromium)")


def open_browser(profile, width=1280, height=720, phone=False):
    """Chromium on a new profile folder, its page `width` x `height` CSS pixels, touch on;
    `phone`: a phone's screen (mobile viewport, two pixels per CSS pixel)."""
    options = webdriver.ChromeOptions()
    options.binary_location = find_browser()
    for flag in ("--headless=new", "--window-size=1280,720", "--use-angle=swiftshader",
                 "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--disable-quic",
                 "--user-data-dir=" + profile):
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # chromium refuses to start as root without it
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver_path = os.environ.get("QF_CHROMEDRIVER") or shutil.which("chromedriver") or "/usr/bin/chromedriver"
    driver = webdriver.Chrome(service=Service(executable_path=driver_path), options=options)
    set_screen(driver, width, height, phone)
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    return driver


def set_screen(driver, width, height, phone=False):
    """The page's screen: `width` x `height` CSS pixels; `phone`: mobile, two pixels each."""
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 2 if phone else 1, "mobile": phone})


class Page:
    """The game's page in the browser, asked through its probe (qf_check, qf_locate)."""

    def __init__(self, driver, shots_dir):
        self.driver = driver
        self.shots_dir = shots_dir
        self.console = []

    def check(self, condition):
        answer = self.driver.execute_script(
            "return (typeof Module !== 'undefined' && Module.calledRun)"
            " ? Module.ccall('qf_check', 'number', ['string'], [arguments[0]]) : 0;", condition)
        if answer == -1:
            raise AssertionError("the page cannot read the condition %r" % condition)
        return answer == 1

    def wait_for(self, condition, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.check(condition):
                return
            self.read_console()
            if any("Aborted(" in line or "Uncaught" in line for line in self.console):
                break
            time.sleep(0.1)
        raise AssertionError("%r did not hold within %s s; console:\n%s" % (condition, seconds, self.read_console()))

    def locate(self, obj):
        text = self.driver.execute_script("return Module.ccall('qf_locate', 'string', ['string'], [arguments[0]]);", obj)
        if not text:
            raise AssertionError("%s is not shown" % obj)
        x, y = (float(v) for v in text.split())
        return x, y

    def touch(self, obj, finger=1, hold=0.15):
        """A finger down on the object's centre, and up `hold` seconds later."""
        x, y = self.locate(obj)
        point = {"x": x, "y": y, "id": finger}
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
        time.sleep(hold)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def hold(self, fingers, seconds):
        """Several fingers at once: each (object, dx, dy) goes down on the object's centre and
        moves by (dx, dy) CSS pixels; all are lifted after `seconds`."""
        starts = [self.locate(obj) for obj, _, _ in fingers]
        down = [{"x": x, "y": y, "id": i + 1} for i, (x, y) in enumerate(starts)]
        moved = [{"x": x + dx, "y": y + dy, "id": i + 1}
                 for i, ((x, y), (_, dx, dy)) in enumerate(zip(starts, fingers))]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": down})
        time.sleep(0.05)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchMove", "touchPoints": moved})
        time.sleep(seconds)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def read_console(self):
        self.console += [entry["message"] for entry in self.driver.get_log("browser")]
        return "\n".join(self.console[-40:])

    def wait_saved(self, seconds=5):
        """Until a write of the saved progress has reached IndexedDB and none is under way."""
        start = self.driver.execute_script("return Module.qfSavedWrites().written;")
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            state = self.driver.execute_script("return Module.qfSavedWrites();")
            if state["written"] > start and not state["running"]:
                return
            time.sleep(0.1)
        raise AssertionError("the saved progress was not written to IndexedDB")

    def screenshot(self, name):
        path = os.path.join(self.shots_dir, name + ".png")
        self.driver.save_screenshot(path)
        return path
