"""Headless Chromium driven over its DevTools protocol on the debugging pipe.

Chromium started with --remote-debugging-pipe reads commands from its descriptor 3 and
writes answers and events to 4, one JSON message per NUL-ended chunk: no socket, no
WebSocket client, nothing beyond Python's own library.
"""
import fcntl
import json
import os
import signal
import subprocess
import threading
import time


class CdpError(RuntimeError):
    pass


class Browser:
    def __init__(self, chromium, profile, window="540,960", extra_flags=()):
        to_child_r, self._to_child = os.pipe()
        self._from_child, from_child_w = os.pipe()

        def plumb():
            # The child's 3 and 4 are the pipe's ends, whatever numbers they had here (copied
            # above both first, so neither move overwrites the other).
            r = fcntl.fcntl(to_child_r, fcntl.F_DUPFD, 10)
            w = fcntl.fcntl(from_child_w, fcntl.F_DUPFD, 10)
            os.dup2(r, 3)
            os.dup2(w, 4)

        self.proc = subprocess.Popen(
            [chromium, "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--use-gl=angle", "--enable-unsafe-swiftshader",
             "--window-size=" + window, "--no-first-run", "--no-default-browser-check", "--disable-extensions",
             "--remote-debugging-pipe", "--user-data-dir=" + profile] + list(extra_flags) + ["about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True, preexec_fn=plumb,
            close_fds=False)
        os.close(to_child_r)
        os.close(from_child_w)
        self._next = 0
        self._lock = threading.Lock()
        self._cv = threading.Condition(self._lock)
        self._answers = {}
        self.events = []  # every event, in order: (sessionId or None, method, params)
        self._closed = False
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self._from_child, 1 << 16)
            except OSError:
                chunk = b""
            if not chunk:
                with self._cv:
                    self._closed = True
                    self._cv.notify_all()
                return
            pending += chunk
            while b"\0" in pending:
                raw, pending = pending.split(b"\0", 1)
                message = json.loads(raw)
                with self._cv:
                    if "id" in message:
                        self._answers[message["id"]] = message
                    else:
                        self.events.append((message.get("sessionId"), message["method"], message.get("params", {})))
                    self._cv.notify_all()

    def send(self, method, params=None, session=None, timeout=60):
        with self._cv:
            self._next += 1
            ident = self._next
        message = {"id": ident, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self._to_child, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self._cv:
            while ident not in self._answers:
                left = deadline - time.monotonic()
                if left <= 0 or self._closed:
                    raise CdpError("no answer to %s (%s)" % (method, "browser gone" if self._closed else "timeout"))
                self._cv.wait(left)
            answer = self._answers.pop(ident)
        if "error" in answer:
            raise CdpError("%s: %s" % (method, answer["error"].get("message")))
        return answer.get("result", {})

    def wait_event(self, match, timeout, since=0):
        """The first event from index `since` on for which match(session, method, params) holds."""
        deadline = time.monotonic() + timeout
        with self._cv:
            while True:
                for i in range(since, len(self.events)):
                    if match(*self.events[i]):
                        return self.events[i]
                left = deadline - time.monotonic()
                if left <= 0 or self._closed:
                    return None
                self._cv.wait(min(left, 1))

    def first_page(self):
        """Attaches to the tab Chromium opened; returns a Page on it."""
        for target in self.send("Target.getTargets")["targetInfos"]:
            if target["type"] == "page":
                return Page(self, target["targetId"])
        raise CdpError("Chromium opened no tab")

    def close(self):
        try:
            os.killpg(self.proc.pid, signal.SIGTERM)
            self.proc.wait(timeout=10)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            try:
                os.killpg(self.proc.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.proc.wait()
        for fd in (self._to_child, self._from_child):
            try:
                os.close(fd)
            except OSError:
                pass


class Page:
    def __init__(self, browser, target_id):
        self.browser = browser
        self.target_id = target_id
        self.session = browser.send("Target.attachToTarget", {"targetId": target_id, "flatten": True})["sessionId"]
        self.send("Runtime.enable")
        self.send("Page.enable")

    def send(self, method, params=None, timeout=60):
        return self.browser.send(method, params, session=self.session, timeout=timeout)

    def evaluate(self, expression, timeout=60):
        """The value of a JavaScript expression in the page (promises awaited)."""
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout=timeout)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise CdpError("page script failed: %s" % details.get("exception", {}).get("description", details.get("text")))
        return result["result"].get("value")

    def wait_for(self, expression, timeout, poll=0.25):
        """Polls until the expression is truthy; its value, or None after `timeout` seconds."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(poll)
        return None

    def navigate(self, url):
        mark = len(self.browser.events)
        self.send("Page.navigate", {"url": url})
        if not self.browser.wait_event(lambda s, m, p: s == self.session and m == "Page.loadEventFired", 60, mark):
            raise CdpError("the page did not load: " + url)

    def console_lines(self):
        """The text of every console message the page logged so far."""
        lines = []
        for session, method, params in list(self.browser.events):
            if session == self.session and method == "Runtime.consoleAPICalled":
                lines.append(" ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", [])))
        return lines

    # ---- the page's own input pipeline (trusted events, as a finger or a mouse makes them)
    def touch_tap(self, x, y):
        point = [{"x": x, "y": y, "id": 1, "radiusX": 1, "radiusY": 1, "force": 1}]
        self.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        time.sleep(0.15)
        self.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def mouse_click(self, x, y):
        self.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
        self.send("Input.dispatchMouseEvent", {"type": "mousePressed", "x": x, "y": y, "button": "left",
                                               "buttons": 1, "clickCount": 1})
        time.sleep(0.15)
        self.send("Input.dispatchMouseEvent", {"type": "mouseReleased", "x": x, "y": y, "button": "left",
                                               "buttons": 0, "clickCount": 1})
