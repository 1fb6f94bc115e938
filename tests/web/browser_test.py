#!/usr/bin/python3
"""The browser build played in a real browser: tests/web/browser_test.py PAGE_DIR [SHOTS_DIR]

Serves PAGE_DIR (build/web/page) on a free local port and drives Debian's chromium, headless
with its software WebGL, through chromedriver, on a phone-sized landscape screen. As a
first-time player: the boot screen's gift is touched, the main menu shows, touches start
level 1, its kill counter shows, and the fire button held by a finger wins it. Then the page is
reloaded and the gold won must still be there (IndexedDB), with no gift offered again. A
saved store damaged in IndexedDB is kept aside and the game starts on a fresh one. Screenshots of the menu and of the level must not be blank. Needs Debian's chromium,
chromium-driver, python3-selenium and python3-pil (scripts/setup installs them).
"""
import os
import shutil
import sys
import tempfile
import time
import unittest

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import page_driver  # noqa: E402
import serve_page  # noqa: E402

PAGE_DIR = None
SHOTS_DIR = None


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
        # A phone held sideways (the size of a common one, in CSS pixels).
        self.driver = page_driver.open_browser(self.profile, 844, 390, phone=True)
        self.page = page_driver.Page(self.driver, SHOTS_DIR)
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
        page.wait_for('text GameplayControl.numberEnemies == "0 / 1"', 1)
        time.sleep(1.0)
        assert_not_blank(self, page.screenshot("web_level_1"))

        # The only enemy stands in the crosshair: one finger pushes the stick forward while
        # another holds the fire button, which wins the level and its 200 gold.
        controls = "/Canvas/PlayerControls/"
        page.hold([(controls + "MoveStick", 0, -30), (controls + "FireButton", 0, 0)], 0.6)
        page.wait_for("key EnemyKilled == 1", 10)
        page.wait_for("shown GameplayControl.winPanel", 15)
        page.wait_for("key gold == 700", 1)
        page.wait_for("no-errors", 1)

        # Everything written through, then a reload: the gold is still there and the gift is
        # not offered again (a lost store would start at 0 gold with the gift).
        page.wait_saved()
        self.driver.refresh()
        page.wait_for("scene 0", 60)
        page.wait_for("key gold == 700", 1)
        self.assertFalse(page.check("shown GameStart.firstTimeReward"), "the gift is offered again")
        page.wait_for("scene 1", 20)
        page.wait_for("no-errors", 1)

        # Held upright, the phone is asked to turn; sideways again, the game shows.
        rotate = "return getComputedStyle(document.getElementById('rotate')).display;"
        self.assertEqual(self.driver.execute_script(rotate), "none")
        page_driver.set_screen(self.driver, 390, 844, phone=True)
        self.assertEqual(self.driver.execute_script(rotate), "flex")
        page_driver.set_screen(self.driver, 844, 390, phone=True)
        self.assertEqual(self.driver.execute_script(rotate), "none")

    def test_a_damaged_saved_store_is_kept_aside_and_the_game_starts_afresh(self):
        page = self.page
        self.driver.get(self.url)
        page.wait_for("shown GameStart.firstTimeReward", 60)
        # The saved settings file turns to garbage in IndexedDB (as a broken write would leave
        # it); the game in this page writes nothing more on the boot screen.
        self.driver.execute_script(
            "FS.writeFile('/data/quillfen-strike/settings.db', 'not a database, only garbage'.repeat(200));")
        page.wait_saved()
        self.driver.refresh()
        page.wait_for('log error "it was kept as"', 60)
        page.wait_for("shown GameStart.firstTimeReward", 10)
        kept = self.driver.execute_script("return FS.readdir('/data/quillfen-strike');")
        self.assertTrue(any(name.startswith("settings.db.damaged-") for name in kept), kept)
        # And the fresh store is saved as any other.
        page.touch("GameStart.firstTimeReward")
        page.wait_for("scene 1", 20)
        page.wait_saved()
        self.driver.refresh()
        page.wait_for("scene 1", 60)
        page.wait_for("key gold == 500", 1)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    PAGE_DIR = os.path.abspath(sys.argv[1])
    SHOTS_DIR = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="qf-shots-")
    os.makedirs(SHOTS_DIR, exist_ok=True)
    unittest.main(argv=sys.argv[:1], verbosity=2)
