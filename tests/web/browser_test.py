#!/usr/bin/python3
"""The browser build played in a real browser: tests/web/browser_test.py PAGE_DIR [SHOTS_DIR]

Serves PAGE_DIR (build/web/page) on a free local port and drives Debian's chromium, headless
with its software WebGL, through chromedriver. As a first-time player: the boot screen's gift
is touched, the main menu shows, touches start level 1 and its kill counter shows. Then the
page is reloaded and the stored gold must still be there (IndexedDB), with no gift offered
again. Screenshots of the menu and of the level must not be blank. Needs Debian's chromium,
chromium-driver, python3-selenium and python3-pil (scripts/setup installs them).
"""
import os
import shutil
import sys
import tempfile
import time
import unittest

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import serve_page  # noqa: E402

PAGE_DIR = None
SHOTS_DIR = None


def find_browser():
    for name in (os.environ.get("QF_CHROMIUM"), "chromium", "chromium-browser"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise RuntimeError("no chromium on PATH (scripts/setup installs Debian's chromium)")


def open_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = find_browser()
    for flag in ("--headless=new", "--window-size=1280,720", "--use-angle=swiftshader",
                 "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--disable-quic", "--autoplay-policy=no-user-gesture-required",
                 "--user-data-dir=" + profile):
        options.add_argument(flag)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # chromium refuses to start as root without it
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver_path = os.environ.get("QF_CHROMEDRIVER") or shutil.which("chromedriver") or "/usr/bin/chromedriver"
    driver = webdriver.Chrome(service=Service(executable_path=driver_path), options=options)
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    return driver


class Page:
    """The game's page in the browser, asked through its probe (qf_check, qf_locate)."""

    def __init__(self, driver):
        self.driver = driver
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

    def touch(self, obj, finger=1):
        """A finger down on the object's centre, and up a few frames later."""
        x, y = self.locate(obj)
        point = {"x": x, "y": y, "id": finger}
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
        time.sleep(0.15)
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
        path = os.path.join(SHOTS_DIR, name + ".png")
        self.driver.save_screenshot(path)
        return path


def assert_not_blank(test, path):
    """Many colours over the picture, not one fill: the scene and its UI were drawn."""
    image = Image.open(path).convert("RGB").resize((160, 90))
    colours = image.getcolors(maxcolors=160 * 90)
    test.assertGreater(len(colours), 50, "%s looks blank (%d colours)" % (path, len(colours)))
    most = max(count for count, _ in colours)
    test.assertLess(most, 0.9 * 160 * 90, "%s is one colour nearly everywhere" % path)


class BrowserPlay(unittest.TestCase):
    def setUp(self):
        self.server = serve_page.start(PAGE_DIR)
        self.profile = tempfile.mkdtemp(prefix="qf-browser-")
        self.driver = open_browser(self.profile)
        self.page = Page(self.driver)
        self.url = "http://127.0.0.1:%d/index.html" % self.server.server_address[1]

    def tearDown(self):
        self.driver.quit()
        self.server.shutdown()
        self.server.server_close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def test_first_visit_plays_level_one_and_keeps_gold_across_a_reload(self):
        page = self.page
        self.driver.get(self.url)
        # The boot screen: a first visit is offered the gift, which takes a touch.
        page.wait_for("shown GameStart.firstTimeReward", 60)
        page.wait_for("key gold == 0", 1)
        page.touch("GameStart.firstTimeReward")
        page.wait_for("scene 1", 20)
        page.wait_for("shown MainMenuUI.MainPanel1", 5)
        page.wait_for("key gold == 500", 1)
        time.sleep(0.5)  # the menu's first frames drawn
        assert_not_blank(self, page.screenshot("web_main_menu"))

        # Play, then level 1, by touch; the level scene loads after its loading screen.
        page.touch("/Canvas/MainFront/Play")
        page.wait_for("shown LevelController.levelMain", 5)
        time.sleep(0.3)
        page.touch("/Canvas/LevelPanel/Chapter 1/Level 1")
        page.wait_for("scene 2", 20)
        page.wait_for("key LevelCount == 1", 1)
        page.wait_for("shown GameplayControl.numberEnemies", 10)
        page.wait_for('text GameplayControl.numberEnemies != ""', 5)
        time.sleep(1.0)
        assert_not_blank(self, page.screenshot("web_level_1"))
        page.wait_for("no-errors", 1)

        # Everything written through, then a reload: the gold is still there and the gift is
        # not offered again (a lost store would start at 0 gold with the gift).
        page.wait_saved()
        self.driver.refresh()
        page.wait_for("scene 0", 60)
        page.wait_for("key gold == 500", 1)
        self.assertFalse(page.check("shown GameStart.firstTimeReward"), "the gift is offered again")
        page.wait_for("scene 1", 20)
        page.wait_for("no-errors", 1)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    PAGE_DIR = os.path.abspath(sys.argv[1])
    SHOTS_DIR = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="qf-shots-")
    os.makedirs(SHOTS_DIR, exist_ok=True)
    unittest.main(argv=sys.argv[:1], verbosity=2)
