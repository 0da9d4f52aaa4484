"""A small client of Chromium's DevTools protocol: starts a headless Chromium (Debian's, WebGL 2
through SwiftShader), opens one page and sends it commands over the page's WebSocket.

Only the standard library: the WebSocket framing the protocol needs is a few lines.
"""
import base64
import json
import os
import re
import shutil
import socket
import struct
import subprocess
import tempfile
import time
import urllib.request


class WebSocket:
    def __init__(self, url):
        match = re.match(r"ws://([^:/]+):(\d+)(/.*)", url)
        host, port, path = match.group(1), int(match.group(2)), match.group(3)
        self.sock = socket.create_connection((host, port), timeout=120)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET {path} HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n").encode())
        answer = b""
        while b"\r\n\r\n" not in answer:
            answer += self.sock.recv(4096)
        head, self.buffer = answer.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise RuntimeError("DevTools refused the WebSocket: " + head.decode(errors="replace"))

    def send(self, text):
        payload = text.encode()
        mask = os.urandom(4)
        size = len(payload)
        if size < 126:
            header = struct.pack("!BB", 0x81, 0x80 | size)
        elif size < 65536:
            header = struct.pack("!BBH", 0x81, 0x80 | 126, size)
        else:
            header = struct.pack("!BBQ", 0x81, 0x80 | 127, size)
        self.sock.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload)))

    def _read(self, count):
        while len(self.buffer) < count:
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                raise RuntimeError("DevTools closed the connection")
            self.buffer += chunk
        data, self.buffer = self.buffer[:count], self.buffer[count:]
        return data

    def receive(self):
        message = b""
        while True:
            first, second = self._read(2)
            size = second & 0x7F
            if size == 126:
                size = struct.unpack("!H", self._read(2))[0]
            elif size == 127:
                size = struct.unpack("!Q", self._read(8))[0]
            message += self._read(size)
            if first & 0x80:
                return message.decode()


def find_chromium():
    for name in (os.environ.get("CHROMIUM", ""), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise RuntimeError("No Chromium on PATH (scripts/install-web-deps installs Debian's)")


class Browser:
    """One headless Chromium with one page. `phone` makes it a landscape phone with touch."""

    def __init__(self, phone=False):
        self.profile = tempfile.mkdtemp(prefix="cubrix-chromium-")
        size = "844,390" if phone else "1280,720"
        args = [find_chromium(), "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--remote-debugging-port=0", f"--user-data-dir={self.profile}", f"--window-size={size}",
                "--no-first-run", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--disable-quic", "--disable-default-apps", "--mute-audio",
                "--autoplay-policy=no-user-gesture-required", "about:blank"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium will not start as root otherwise
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        port = None
        deadline = time.monotonic() + 60
        while port is None and time.monotonic() < deadline:
            line = self.process.stderr.readline()
            if not line and self.process.poll() is not None:
                break
            found = re.search(r"DevTools listening on ws://[^:]+:(\d+)/", line)
            if found:
                port = int(found.group(1))
        if port is None:
            self.close()
            raise RuntimeError("Chromium did not start")
        pages = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(p for p in pages if p["type"] == "page")
        self.socket = WebSocket(page["webSocketDebuggerUrl"])
        self.next_id = 0
        self.console = []
        self.errors = []
        self.loads = 0
        self.call("Runtime.enable")
        self.call("Page.enable")
        if phone:
            self.call("Emulation.setDeviceMetricsOverride", width=844, height=390, deviceScaleFactor=2,
                      mobile=True, screenOrientation={"type": "landscapePrimary", "angle": 90})
            self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.phone = phone

    def _event(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in params["args"]))
        elif method == "Runtime.exceptionThrown":
            self.errors.append(params["exceptionDetails"].get("exception", {}).get("description", "exception"))
        elif method == "Page.loadEventFired":
            self.loads += 1
        elif method == "Inspector.targetCrashed":
            self.errors.append("the page crashed")

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.receive())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self._event(message)

    def pump(self, seconds):
        """Lets the page run, collecting its console lines."""
        self.socket.sock.settimeout(0.2)
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            try:
                self._event(json.loads(self.socket.receive()))
            except (socket.timeout, TimeoutError):
                pass
        self.socket.sock.settimeout(120)

    def wait_for_console(self, pattern, seconds):
        """The first console line that matches, or None after `seconds` of page time."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            for line in self.console:
                if re.search(pattern, line):
                    return line
            self.pump(0.5)
        return None

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    # Until the new page has loaded, an evaluation may meet the old one as it goes and fail.
    def _until_loaded(self, loads, seconds=60):
        deadline = time.monotonic() + seconds
        while self.loads == loads:
            if time.monotonic() > deadline:
                raise RuntimeError(f"the page did not load within {seconds} s")
            self.pump(0.2)

    def navigate(self, url):
        loads = self.loads
        self.call("Page.navigate", url=url)
        self._until_loaded(loads)

    def reload(self):
        loads = self.loads
        self.call("Page.reload", ignoreCache=True)
        self._until_loaded(loads)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as file:
            file.write(base64.b64decode(data))

    def tap(self, x, y, hold=0.08):
        """A finger on a phone, the left button on a desktop."""
        if self.phone:
            self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 1}])
            self.pump(hold)
            self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        else:
            self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
            self.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", clickCount=1)
            self.pump(hold)
            self.call("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", clickCount=1)

    def key(self, key, code, hold=0.1):
        self.call("Input.dispatchKeyEvent", type="keyDown", key=key, code=code)
        self.pump(hold)
        self.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code)

    def type_text(self, text):
        """Typed key by key, as a keyboard (or a phone's on-screen one) sends it."""
        for char in text:
            code = f"Key{char.upper()}" if char.isalpha() else ""
            self.call("Input.dispatchKeyEvent", type="keyDown", key=char, text=char, code=code)
            self.call("Input.dispatchKeyEvent", type="keyUp", key=char, code=code)
            self.pump(0.05)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)
