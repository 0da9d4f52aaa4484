#!/usr/bin/env python3
"""The browser build played as a phone player plays it, in headless Chromium (WebGL 2 through
SwiftShader), on a page served on 127.0.0.1 with the isolation headers.

The page offers full screen and, held upright, asks to be turned; the start menu appears and is
drawn; a new flat world of a known seed is created by touch and its first view shows sky above and
ground below; the touch HUD's forward arrow walks the player; a finger drag looks down and the
HUD's "+" places a block; hiding the page saves the world (the position changes in its player file, the block in its
chunk files); and where the build keeps its data folder in IndexedDB, the world's files, block and
all, are still there after a reload.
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
# A flat world of a known seed: the spawn always looks out over the same land, where a hilly one may
# face water or a tree (trees and plants are drawn from the shared random generator, not the seed).
SEED = 1
# Places on the screen as fractions of its width and height (the interface scales with the screen).
CONSENT_NO = (0.42, 0.73)
NEW_WORLD = (0.5, 0.366)
TERRAIN_MENU = (0.5, 0.458)
TERRAIN_FLAT = (0.446, 0.612)
CREATE = (0.593, 0.83)
COLLECT = (0.416, 0.676)
FORWARD = (0.121, 0.572)
ADD_BLOCK = (0.839, 0.765)
DRAGS = 3
SHOP = (0.052, 0.082)
SHOP_GRASS = (0.092, 0.44)
# A drag over free view (right of the crosshair, left of the HUD's buttons) tilts the view down.
LOOK_FROM, LOOK_TO = (0.64, 0.3), (0.64, 0.8)
# Free of the HUD and of the held block: sky between the banner and the coin counter, the terrain
# a few steps ahead, and, looking down, the ground there (land, or water where the spawn is a shore).
SKY = (0.36, 0.135, 0.64, 0.195)
TERRAIN = (0.3, 0.58, 0.5, 0.78)
GROUND = (0.3, 0.4, 0.5, 0.78)
# Round the crosshair, where a placed block shows.
AIM = (0.4, 0.3, 0.6, 0.55)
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


def region(pixels, box, step=2):
    """The RGB pixels of a box given as fractions (left, top, right, bottom) of the picture."""
    width, height, channels, rows = pixels
    left, top, right, bottom = int(box[0] * width), int(box[1] * height), int(box[2] * width), int(box[3] * height)
    return [tuple(rows[y][x * channels:x * channels + 3]) for y in range(top, bottom, step) for x in range(left, right, step)]


def is_sky(rgb):
    """The day sky's deep blue (and, alike, water)."""
    r, g, b = rgb
    return b > r + 60 and b > g + 30


def is_ground(rgb):
    """Grass, earth, sand, snow or stone in daylight: lit, and not sky-blue."""
    return max(rgb) > 80 and not is_sky(rgb)


def share(pixels, box, test):
    found = region(pixels, box)
    return sum(1 for rgb in found if test(rgb)) / len(found)


def difference(first, second, box):
    """The share of pixels of a box that changed by more than a shade between two pictures."""
    a, b = region(png_pixels(first), box), region(png_pixels(second), box)
    return sum(1 for p, q in zip(a, b) if max(abs(x - y) for x, y in zip(p, q)) > 24) / len(a)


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


FRAME_JS = "Browser.mainLoop.currentFrameNumber"
# The game keeps a world's seed in its folder and reads it as the world opens; the folder is made only
# once the start menu has taken the name, which would otherwise be refused as taken.
SEED_JS = f"""(() => {{ const folder = '/cubrix/Brennic/Worlds/{WORLD}';
    if (FS.analyzePath(folder + '/seed').exists) return false;
    FS.mkdirTree(folder); FS.writeFile(folder + '/seed', '{SEED}'); return true; }})()"""


def wait_for(browser, expression, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if browser.evaluate(expression):
            return
        browser.pump(0.5)
    raise Failure(f"{what} did not happen within {seconds} s")


# Every file of a folder of the page's file system, by path, with its bytes.
FILES_JS = """(root => { const files = {}; const walk = dir => {
    for (const entry of FS.readdir(dir)) {
      if (entry === '.' || entry === '..') continue;
      const path = dir + '/' + entry;
      if (FS.isDir(FS.stat(path).mode)) walk(path); else files[path] = Array.from(FS.readFile(path)); } };
    walk(root); return files; })"""


def drag(browser, start, end, steps=8):
    """One finger moved across the screen, a frame or so per step."""
    (x0, y0), (x1, y1) = at(start), at(end)
    browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x0, "y": y0, "id": 2}])
    browser.pump(0.1)
    for step in range(1, steps + 1):
        x, y = x0 + (x1 - x0) * step / steps, y0 + (y1 - y0) * step / steps
        browser.call("Input.dispatchTouchEvent", type="touchMove", touchPoints=[{"x": x, "y": y, "id": 2}])
        browser.pump(0.08)
    browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    browser.pump(0.3)


def hide_and_save(browser, saved):
    """Hides the page, which pauses the game and saves the world, and shows it again."""
    saves = sum(1 for line in browser.console if saved in line)
    browser.evaluate("Object.defineProperty(document, 'hidden', {value: true, configurable: true});"
                     "Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});"
                     "document.dispatchEvent(new Event('visibilitychange')); true")
    deadline = time.monotonic() + 30
    while sum(1 for line in browser.console if saved in line) == saves and time.monotonic() < deadline:
        browser.pump(0.5)
    browser.evaluate("delete document.hidden; delete document.visibilityState;"
                     "document.dispatchEvent(new Event('visibilitychange')); true")
    return sum(1 for line in browser.console if saved in line) > saves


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
    check(browser.evaluate("document.getElementById('fullscreen').hidden === !document.fullscreenEnabled"),
          "the full screen button is offered where the browser has full screen")
    check(browser.evaluate("getComputedStyle(document.getElementById('turn')).display === 'none'"),
          "held sideways, the page does not ask to be turned")
    browser.call("Emulation.setDeviceMetricsOverride", width=HEIGHT, height=WIDTH, deviceScaleFactor=2,
                 mobile=True, screenOrientation={"type": "portraitPrimary", "angle": 0})
    upright = browser.evaluate("getComputedStyle(document.getElementById('turn')).display")
    browser.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=2,
                 mobile=True, screenOrientation={"type": "landscapePrimary", "angle": 90})
    check(upright != "none", "held upright, the page asks to be turned")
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
    browser.tap(*at(TERRAIN_MENU))
    browser.pump(1)
    browser.tap(*at(TERRAIN_FLAT))
    browser.pump(1)
    browser.tap(*at(CREATE))
    created = time.monotonic()
    # The world opens 1.5 s of game time after Create; the press is taken on the next frame.
    pressed = browser.evaluate(FRAME_JS)
    wait_for(browser, f"{FRAME_JS} > {pressed + 2}", 30, "the frames after Create")
    check(browser.evaluate(SEED_JS), f"the new world gets the seed {SEED} before it opens")
    saved = f'World "{WORLD}" saved'
    check(browser.wait_for_console(saved, 240) is not None, "the new world is created and saved once by touch")
    print(f"  the new world was loaded and saved {time.monotonic() - created:.1f} s after Create", flush=True)
    browser.pump(2)
    browser.tap(*at(COLLECT))  # the first day's reward
    browser.pump(1)
    world = os.path.join(shots, "phone-new-world.png")
    browser.screenshot(world)
    check(colours(world) > 40, f"the world is drawn ({colours(world)} colours)")
    view = png_pixels(world)
    sky = share(view, SKY, is_sky)
    check(sky > 0.7, f"the sky over the horizon is blue ({sky:.0%} of it)")
    sky_colour = [sum(channel) / len(channel) for channel in zip(*region(view, SKY))]
    terrain = share(view, TERRAIN, lambda rgb: sum((a - b) ** 2 for a, b in zip(rgb, sky_colour)) > 40 ** 2)
    check(terrain > 0.6, f"under the horizon land or water is drawn, not sky ({terrain:.0%} of it)")
    player_file = browser.evaluate(FIND_JS + "('PlayerData.pix')")
    check(player_file is not None and f"/{WORLD}/" in player_file, f"the world's player file is {player_file}")
    world_folder = player_file[:player_file.index(f"/{WORLD}/") + len(WORLD) + 1]
    seed = bytes(browser.evaluate(FILES_JS + f"('{world_folder}')")[world_folder + "/seed"]).decode()
    check(seed == str(SEED), f"the world keeps the seed it was given ({seed})")

    # Build where the player stands: choose grass in the shop, look down at the ground and tap "+".
    browser.tap(*at(SHOP))
    browser.pump(1.5)
    browser.tap(*at(SHOP_GRASS))
    browser.pump(1.5)
    for _ in range(DRAGS):
        drag(browser, LOOK_FROM, LOOK_TO)
    looking = os.path.join(shots, "phone-looking-down.png")
    browser.screenshot(looking)
    land = share(png_pixels(looking), GROUND, is_ground)
    check(land > 0.6, f"looking down, the seed's spawn shows land to build on ({land:.0%} of the view)")
    # Hiding the page pauses the game, which saves the world: once before the block, once after, so
    # the region files that differ hold the block.
    check(hide_and_save(browser, saved), "hiding the page saves the world")
    unbuilt = browser.evaluate(FILES_JS + f"('{world_folder}')")
    browser.tap(*at(ADD_BLOCK), hold=1.0)
    browser.pump(1)
    built = os.path.join(shots, "phone-built.png")
    browser.screenshot(built)
    changed = difference(looking, built, AIM)
    check(changed > 0.1, f"a block appears under the crosshair ({changed:.0%} of its surroundings changed)")
    check(hide_and_save(browser, saved), "hiding the page saves the world with the block")
    placed = browser.evaluate(FILES_JS + f"('{world_folder}')")
    chunks = sorted(path for path in placed if path.endswith(".region") and placed[path] != unbuilt.get(path))
    check(len(chunks) > 0, f"the block is in the world's region files ({', '.join(chunks)})")

    # Walk: a finger held on the HUD's forward arrow.
    x, y = at(FORWARD)
    browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 1}])
    browser.pump(3)
    browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    browser.pump(1)
    browser.screenshot(os.path.join(shots, "phone-walked.png"))
    report_frames(browser)
    check(hide_and_save(browser, saved), "hiding the page again saves the world again")
    walked = browser.evaluate(FILES_JS + f"('{world_folder}')")
    check(walked[player_file] != placed[player_file], "the saved player stands somewhere else after walking")
    # A thread that dies takes its job with it (a region save, a mesh) and only says so in the console.
    died = [line for line in browser.console if "worker sent an error" in line]
    check(not died, f"no worker thread died {died[:3]}")

    if not browser.evaluate("typeof IDBFS !== 'undefined' || !!(FS.filesystems && FS.filesystems.IDBFS)"):
        print("  skipped: this build keeps no data in IndexedDB, so a reload starts afresh", flush=True)
        return
    browser.pump(3)
    browser.evaluate("window.beforeReload = true")
    browser.reload()
    wait_for(browser, "!window.beforeReload && typeof Browser !== 'undefined' && Browser.mainLoop.currentFrameNumber > 30",
             180, "the game's frames after the reload")
    again = browser.evaluate(FILES_JS + f"('{world_folder}')")
    check(again.get(player_file) == walked[player_file], "after a reload the world's player file is the one saved before")
    kept = [path for path in chunks if again.get(path) == walked[path]]
    check(kept == chunks, f"after a reload the world's files hold the placed block ({len(kept)} of {len(chunks)})")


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
