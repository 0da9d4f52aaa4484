#!/usr/bin/env python3
"""The browser build played as a phone player plays it, in headless Chromium (WebGL 2 through
SwiftShader), on a page served on 127.0.0.1 with the isolation headers.

The start menu appears and is drawn; a new world is created by touch; the touch HUD's forward
arrow walks the player; hiding the page saves the world (the position changes in its player file);
and where the build keeps its data folder in IndexedDB, the world is still there after a reload.
Then the platform's own browser checks (platform_checks.html, where the build has them) run against
the development content server, twice, so the second run finds the first one's data folder.
  tests/web/browser_test.py [SITE_FOLDER] [--shots DIR]
"""
import argparse
import os
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WORLD = "Brook"
# Places on the screen as fractions of its width and height (the interface scales with the screen).
CONSENT_NO = (0.42, 0.73)
NEW_WORLD = (0.5, 0.366)
CREATE = (0.593, 0.83)
COLLECT = (0.416, 0.676)
FORWARD = (0.121, 0.572)
WIDTH, HEIGHT = 844, 390

# Finds a file or folder by name anywhere in the page's file system and returns its path.
FIND_JS = """(name => { const walk = dir => {
    for (const entry of FS.readdir(dir)) {
      if (entry === '.' || entry === '..') continue;
      const path = (dir === '/' ? '' : dir) + '/' + entry;
      if (['/proc', '/dev', '/assets', '/tmp'].includes(path)) continue;
      if (entry === name) return path;
      if (FS.isDir(FS.stat(path).mode)) { const found = walk(path); if (found) return found; } }
    return null; }; return walk('/'); })"""


def png_pixels(path):
    """(width, height, rows of RGB(A) bytes) of an 8-bit non-interlaced PNG, as Chromium writes them."""
    data = open(path, "rb").read()
    pos, chunks, header = 8, [], None
    while pos < len(data):
        size, kind = struct.unpack("!I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if kind == b"IHDR":
            header = struct.unpack("!IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + size
    width, height, depth, colour = header[0], header[1], header[2], header[3]
    assert depth == 8 and colour in (2, 6), "unexpected PNG format"
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def colours(path, step=4):
    """How many distinct colours (in steps of 16) a sparse grid of the picture holds."""
    width, height, channels, rows = png_pixels(path)
    seen = set()
    for y in range(0, height, step):
        row = rows[y]
        for x in range(0, width, step):
            r, g, b = row[x * channels:x * channels + 3]
            seen.add((r >> 4, g >> 4, b >> 4))
    return len(seen)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)
    print("  ok:", message, flush=True)


def at(point):
    return point[0] * WIDTH, point[1] * HEIGHT


def wait_for(browser, expression, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if browser.evaluate(expression):
            return
        browser.pump(0.5)
    raise Failure(f"{what} did not happen within {seconds} s")


# Animation-frame intervals over a few seconds of play, and the memory the page holds: figures to
# read, not to judge (SwiftShader draws on the CPU).
FRAMES_JS = """new Promise(done => { const times = []; let last = performance.now();
    const step = now => { times.push(now - last); last = now;
      if (times.length < 150) requestAnimationFrame(step); else done(times); };
    requestAnimationFrame(step); })"""


def report_frames(browser):
    times = sorted(browser.evaluate(FRAMES_JS)[1:])
    wasm = browser.evaluate("HEAPU8.length") / 2**20
    canvas = browser.evaluate("[Module.canvas.width, Module.canvas.height, innerWidth, innerHeight, devicePixelRatio]")
    print(f"  frames: median {times[len(times) // 2]:.1f} ms, worst {times[-1]:.1f} ms over {len(times)}; "
          f"wasm memory {wasm:.0f} MiB; canvas {canvas[0]}x{canvas[1]} for {canvas[2]}x{canvas[3]} at {canvas[4]}x",
          flush=True)


def play(browser, url, shots):
    started = time.monotonic()
    browser.navigate(url)
    wait_for(browser, "typeof Browser !== 'undefined' && Browser.mainLoop.currentFrameNumber > 30", 180, "the game's first frames")
    print(f"  the page ran its first frames after {time.monotonic() - started:.1f} s", flush=True)
    check(browser.evaluate("crossOriginIsolated"), "the page is cross-origin isolated, so the mesh workers run")
    # The first start asks for advertising consent over the start menu.
    browser.wait_for_console(r"App open ad loaded", 60)
    browser.pump(2)
    browser.tap(*at(CONSENT_NO))
    browser.pump(2)
    menu = os.path.join(shots, "phone-start-menu.png")
    browser.screenshot(menu)
    check(colours(menu) > 40, f"the start menu is drawn ({colours(menu)} colours)")

    browser.tap(*at(NEW_WORLD))
    browser.pump(1.5)
    browser.type_text(WORLD)
    browser.pump(0.5)
    browser.tap(*at(CREATE))
    created = time.monotonic()
    saved = f'World "{WORLD}" saved'
    check(browser.wait_for_console(saved, 240) is not None, "the new world is created and saved once by touch")
    print(f"  the new world was loaded and saved {time.monotonic() - created:.1f} s after Create", flush=True)
    browser.pump(2)
    browser.tap(*at(COLLECT))  # the first day's reward
    browser.pump(1)
    world = os.path.join(shots, "phone-new-world.png")
    browser.screenshot(world)
    check(colours(world) > 40, f"the world is drawn ({colours(world)} colours)")
    player_file = browser.evaluate(FIND_JS + "('PlayerData.pix')")
    check(player_file is not None and f"/{WORLD}/" in player_file, f"the world's player file is {player_file}")
    before = browser.evaluate(f"Array.from(FS.readFile('{player_file}'))")

    # Walk: a finger held on the HUD's forward arrow.
    x, y = at(FORWARD)
    browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 1}])
    browser.pump(3)
    browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    browser.pump(1)
    browser.screenshot(os.path.join(shots, "phone-walked.png"))
    report_frames(browser)

    # Hiding the page pauses the game, which saves the world.
    saves = sum(1 for line in browser.console if saved in line)
    browser.evaluate("Object.defineProperty(document, 'hidden', {value: true, configurable: true});"
                     "Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});"
                     "document.dispatchEvent(new Event('visibilitychange')); true")
    deadline = time.monotonic() + 30
    while sum(1 for line in browser.console if saved in line) == saves and time.monotonic() < deadline:
        browser.pump(0.5)
    check(sum(1 for line in browser.console if saved in line) > saves, "hiding the page saves the world")
    after = browser.evaluate(f"Array.from(FS.readFile('{player_file}'))")
    check(after != before, "the saved player stands somewhere else after walking")
    browser.evaluate("delete document.hidden; delete document.visibilityState;"
                     "document.dispatchEvent(new Event('visibilitychange')); true")

    if not browser.evaluate("typeof IDBFS !== 'undefined' || !!(FS.filesystems && FS.filesystems.IDBFS)"):
        print("  skipped: this build keeps no data in IndexedDB, so a reload starts afresh", flush=True)
        return
    browser.pump(3)
    browser.evaluate("window.beforeReload = true")
    browser.reload()
    wait_for(browser, "!window.beforeReload && typeof Browser !== 'undefined' && Browser.mainLoop.currentFrameNumber > 30",
             180, "the game's frames after the reload")
    again = browser.evaluate(f"FS.analyzePath('{player_file}').exists ? Array.from(FS.readFile('{player_file}')) : null")
    check(again == after, "after a reload the world's player file is the one saved before")


def platform_checks(browser, url, server):
    """The platform's browser checks: each load prints "N passed, N failed" and counts its runs."""
    for run in (1, 2):
        browser.evaluate("window.beforeReload = true")
        browser.navigate(f"{url}platform_checks.html?server={server}")
        wait_for(browser, "!window.beforeReload && !!window.cubrixChecks", 120, f"platform checks run {run}")
        result = browser.evaluate("window.cubrixChecks")
        page = browser.evaluate("document.getElementById('out').textContent")
        failures = [line for line in page.splitlines() if line.startswith("FAIL")]
        check(result["failed"] == 0 and result["passed"] > 0,
              f"platform checks run {run}: {result['passed']} passed, {result['failed']} failed {failures}")
    check(result["runs"] >= 2, f"the platform checks' data folder outlived a reload ({result['runs']} runs)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site", nargs="?", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--shots", default=None, help="keep the screenshots here")
    args = parser.parse_args()
    shots = args.shots or tempfile.mkdtemp(prefix="cubrix-web-shots-")
    os.makedirs(shots, exist_ok=True)
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts", "web", "serve"), "--port", "0", args.site],
                              stdout=subprocess.PIPE, text=True, env={**os.environ, "CUBRIX_SERVE_QUIET": "1"})
    url = server.stdout.readline().strip()
    browser = None
    started = time.monotonic()
    try:
        browser = Browser(phone=True)
        print(f"browser test on {url} (screenshots in {shots})", flush=True)
        play(browser, url, shots)
        if os.path.isfile(os.path.join(args.site, "platform_checks.html")):
            content = subprocess.Popen([os.path.join(ROOT, "tools", "content-server", "content-server"), "--port", "0"],
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            try:
                platform_checks(browser, url, content.stdout.readline().split(" on ")[-1].strip())
            finally:
                content.terminate()
                content.wait()
        print(f"1 passed, 0 failed ({time.monotonic() - started:.0f} s)")
        return 0
    except (Failure, RuntimeError) as failure:
        print("FAILED:", failure)
        if browser:
            browser.screenshot(os.path.join(shots, "failure.png"))
            print("page console, last lines:\n  " + "\n  ".join(browser.console[-25:]))
            if browser.errors:
                print("page errors:\n  " + "\n  ".join(browser.errors))
        print("0 passed, 1 failed")
        return 1
    finally:
        if browser:
            browser.close()
        server.terminate()
        server.wait()


if __name__ == "__main__":
    sys.exit(main())
