#!/usr/bin/python3
"""The browser build measured in headless chromium: bench/web_page_bench.py PAGE_DIR

Prints the sizes of the page's files (as built and gzipped), the time from page load to the
boot screen's first frame and to the main menu (a return visit: the boot screen waits 2 s by
design), and the frame rate of level 30 at 1280 x 720 with the time of one step of the game's
loop. Software WebGL (SwiftShader) on the CPU: a phone's GPU draws far faster.
"""
import gzip
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "web"))
import page_driver  # noqa: E402
import serve_page  # noqa: E402


def sizes(page_dir):
    for name in ("strike.wasm", "strike.data", "strike.js", "index.html"):
        data = open(os.path.join(page_dir, name), "rb").read()
        print("%-12s %8.2f MB, gzipped %6.2f MB" % (name, len(data) / 1e6, len(gzip.compress(data, 9)) / 1e6))


def page_time(page, condition):
    """Milliseconds since the page's navigation when `condition` first held (polled)."""
    page.wait_for(condition, 60)
    return page.driver.execute_script("return performance.now();")


def frame_rate(driver, seconds):
    """Animation frames the page got per second over `seconds`."""
    return driver.execute_async_script("""
        const done = arguments[arguments.length - 1], seconds = arguments[0];
        let frames = 0; const start = performance.now();
        function tick(now) {
          frames++;
          if (now - start < seconds * 1000) requestAnimationFrame(tick); else done(frames * 1000 / (now - start));
        }
        requestAnimationFrame(tick);""", seconds)


def main():
    page_dir = os.path.abspath(sys.argv[1])
    sizes(page_dir)
    server = serve_page.start(page_dir)
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    with tempfile.TemporaryDirectory(prefix="qf-bench-") as profile:
        driver = page_driver.open_browser(profile, 1280, 720)
        driver.set_script_timeout(60)
        page = page_driver.Page(driver, profile)
        try:
            driver.get(url)
            first_boot = page_time(page, "scene 0")
            page.touch("GameStart.firstTimeReward")
            page.wait_for("scene 1", 20)
            page.wait_saved()
            driver.refresh()
            boot = page_time(page, "scene 0")
            menu = page_time(page, "scene 1")
            print("boot screen's first frame: %.0f ms (first visit %.0f ms); main menu: %.0f ms" % (boot, first_boot, menu))
            driver.execute_script("Module.ccall('qf_store_int', null, ['string', 'number'], ['LevelCount', 30]);"
                                  "Module._qf_load(2);")
            page.wait_for("scene 2", 20)
            page.wait_for("key LevelCount == 30", 1)
            time.sleep(2)
            driver.execute_script("return Module._qf_frame_ms();")
            fps = frame_rate(driver, 10)
            step = driver.execute_script("return Module._qf_frame_ms();")
            print("level 30 at 1280 x 720: %.1f frames/s; one step of the game's loop %.2f ms" % (fps, step))
        finally:
            driver.quit()
            server.shutdown()


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main()
