"""The browser build's checks that need Chromium driven over its DevTools protocol (cdp.py):
real DOM input on the canvas, the browser's own services (downloads, tabs, notifications,
the "event logs" link) and the browser store's contract (a damaged record, a reload in the
middle of a save). web_runner's test runs them after its scripted checks.
"""
import base64
import json
import os
import queue
import shutil
import tempfile
import time

import cdp

STORE_PAGE = "https://play.google.com/store/apps/details?id=com.zevora.dressup"

# The play page's probe (web_main.cpp): Module.zvProbe = {ui, state, pointer}, or null
# while the game has not started.
PROBE = "Module.calledRun ? (Module._zv_probe(), Module.zvProbe || null) : null"

# IndexedDB as the page keeps the data folder (IDBFS: database "/data", store FILE_DATA).
IDB_OPEN = """
function zvStore(mode, fn) {
  return new Promise(function (resolve, reject) {
    var q = indexedDB.open('/data', 21);
    q.onerror = function () { reject(q.error); };
    q.onsuccess = function () {
      var db = q.result, tx = db.transaction(['FILE_DATA'], mode), out = {};
      fn(tx.objectStore('FILE_DATA'), out);
      tx.oncomplete = function () { db.close(); resolve(out.value); };
      tx.onerror = function () { reject(tx.error); };
    };
  });
}
function zvB64(bytes) {
  var s = '';
  for (var i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(s);
}
"""
# Every record: key -> {isFile, size, bytes (base64) when it has them, original (JSON) if any}.
IDB_RECORDS = IDB_OPEN + """
zvStore('readonly', function (s, out) {
  var r = s.openCursor(); out.value = {};
  r.onsuccess = function () {
    var c = r.result; if (!c) return;
    var v = c.value, rec = {};
    if (v && ArrayBuffer.isView(v.contents)) rec.bytes = zvB64(new Uint8Array(v.contents.buffer, v.contents.byteOffset, v.contents.byteLength));
    if (v && 'original' in v) rec.original = JSON.stringify(v.original);
    out.value[c.key] = rec;
    c.continue();
  };
});
"""


def idb_records(page):
    records = page.evaluate(IDB_RECORDS)
    for rec in records.values():
        if "bytes" in rec:
            rec["bytes"] = base64.b64decode(rec["bytes"])
    return records


def idb_put(page, key, js_value):
    page.evaluate(IDB_OPEN + "zvStore('readwrite', function (s) { s.put(%s, %s); });" % (js_value, json.dumps(key)))


class Session:
    """One Chromium on one profile, its first tab, the site's blank page for storage work."""

    def __init__(self, site, profile, window="540,960", flags=()):
        self.site = site
        self.browser = cdp.Browser(os.environ.get("ZEVORA_CHROMIUM", "/usr/bin/chromium"), profile, window, flags)
        self.page = self.browser.first_page()

    def blank(self):
        self.page.navigate(self.site.address + "zevora-blank")

    def run_script(self, query, timeout=240):
        """Runs a page script (?report=1&QUERY); the page's 'done' result."""
        while not self.site.results.empty():
            self.site.results.get_nowait()
        self.page.navigate(self.site.address + "?report=1&" + query)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                result = self.site.results.get(timeout=1)
            except queue.Empty:
                continue
            if result.get("kind") == "error":
                raise RuntimeError("the page failed: " + result.get("message", ""))
            if result.get("kind") == "done":
                return result
        raise RuntimeError("the page did not finish %s within %d s" % (query, timeout))

    def close(self):
        self.browser.close()


def fresh_profile(into=None):
    profile = tempfile.mkdtemp(prefix="zevora-web-cdp-")
    if into:
        shutil.rmtree(profile)
        # Without the dead browser's singleton links (symlinks to nowhere).
        shutil.copytree(into, profile, symlinks=True, ignore=shutil.ignore_patterns("Singleton*"))
    return profile


def object_named(probe, path):
    for o in probe["ui"]["ui"]:
        if o["path"] == path:
            return o
    return None


def dom_input(site, checks):
    """Taps through the page's own input pipeline land where the desktop would put them."""
    shapes = [("phone page, touch, 2 pixels a point", 540, 960, 2, True),
              ("wide page, mouse", 1200, 900, 1, False)]
    for name, width, height, density, touch in shapes:
        profile = fresh_profile()
        s = Session(site, profile, "%d,%d" % (width, height))
        try:
            page = s.page
            page.send("Emulation.setDeviceMetricsOverride",
                      {"width": width, "height": height, "deviceScaleFactor": density, "mobile": touch})
            if touch:
                page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
            page.navigate(site.address)
            ready = lambda p: p and "Gameplay" in p["state"]["screens"] and (object_named(p, "Canvas/Gameplay/RightOption") or {}).get("interactable")
            deadline = time.monotonic() + 90
            probe = None
            while time.monotonic() < deadline and not ready(probe):
                time.sleep(0.5)
                probe = page.evaluate(PROBE)
            if not ready(probe):
                checks.expect(False, "DOM input (%s): the first level's choice is on screen" % name)
                continue
            time.sleep(1.5)  # the cards settle
            probe = page.evaluate(PROBE)
            canvas = object_named(probe, "Canvas")["rect"]
            box = page.evaluate("(function (r) { return [r.left, r.top, r.width, r.height]; })"
                                "(Module.canvas.getBoundingClientRect())")
            right = object_named(probe, "Canvas/Gameplay/RightOption")["rect"]
            item = object_named(probe, "Canvas/Gameplay/RightOption/Icon")["sprite"].split("/")[-1]
            # Off the card's centre, so a mirrored or shifted mapping lands elsewhere: canvas
            # units from the lower left, the page's points from the canvas's upper left.
            at = (right[0] + 0.3 * right[2], right[1] + 0.7 * right[3])
            css = (box[0] + at[0] / canvas[2] * box[2], box[1] + (1 - at[1] / canvas[3]) * box[3])
            if touch:
                page.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [
                    {"x": css[0], "y": css[1], "id": 1, "radiusX": 1, "radiusY": 1, "force": 1}]})
            else:
                page.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": css[0], "y": css[1]})
                page.send("Input.dispatchMouseEvent", {"type": "mousePressed", "x": css[0], "y": css[1],
                                                       "button": "left", "buttons": 1, "clickCount": 1})
            held = page.wait_for("(function (p) { return p && p.pointer[2] ? p.pointer : null; })(%s)" % PROBE, 10)
            if touch:
                page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
            else:
                page.send("Input.dispatchMouseEvent", {"type": "mouseReleased", "x": css[0], "y": css[1],
                                                       "button": "left", "buttons": 0, "clickCount": 1})
            off = max(abs(held[0] - at[0]), abs(held[1] - at[1])) if held else None
            checks.expect(off is not None and off <= 2,
                          "DOM input (%s): a press at page point (%.1f, %.1f) is canvas (%.0f, %.0f) in the game (%s)" %
                          (name, css[0], css[1], at[0], at[1], held and "(%.1f, %.1f)" % tuple(held[:2])))
            picked = None
            deadline = time.monotonic() + 10
            while time.monotonic() < deadline and not picked:
                time.sleep(0.5)
                probe = page.evaluate(PROBE)
                picked = [o["path"] for o in probe["ui"]["ui"]
                        if (o.get("sprite") or "").split("/")[-1] == item and "Option" not in o["path"]]
            checks.expect(bool(picked), "DOM input (%s): the tap picks the right-hand card (%s picked: %s)" %
                          (name, item, ", ".join(picked or []) or "nothing"))
        finally:
            s.close()
            shutil.rmtree(profile, ignore_errors=True)


# A page notification, as the page shows it: recorded in window.zvShown as well.
RECORD_NOTIFICATIONS = """
(function () {
  if (typeof Notification == 'undefined') return;
  var Shown = Notification;
  window.zvShown = [];
  window.Notification = class extends Shown {
    constructor(title, options) { super(title, options); window.zvShown.push([title, options && options.body]); }
  };
})();
"""


def wait_downloads(browser, names, timeout=30):
    """{suggested file name: final state} of the downloads named, once all ended (or the time is up)."""
    deadline = time.monotonic() + timeout
    while True:
        guids = {p["guid"]: p["suggestedFilename"] for s, m, p in list(browser.events) if m == "Browser.downloadWillBegin"}
        states = {}
        for s, m, p in list(browser.events):
            if m == "Browser.downloadProgress" and p["guid"] in guids:
                states[guids[p["guid"]]] = p["state"]
        if all(states.get(n) in ("completed", "canceled") for n in names) or time.monotonic() > deadline:
            return states
        time.sleep(0.25)


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")


def services(site, checks, out):
    """The photo download, the store page's tab, a notification with permission, the event logs."""
    profile = fresh_profile()
    downloads = tempfile.mkdtemp(prefix="zevora-web-downloads-")
    # Chromium blocks a tab the page opens without a gesture; a script's taps are none.
    s = Session(site, profile, flags=["--disable-popup-blocking"])
    try:
        b, page = s.browser, s.page
        b.send("Target.setDiscoverTargets", {"discover": True})
        b.send("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads, "eventsEnabled": True})
        b.send("Browser.grantPermissions", {"permissions": ["notifications"], "origin": site.address.rstrip("/")})
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": RECORD_NOTIFICATIONS})
        run = s.run_script("services=sandbox&script=services.zvs")
        lines = run["lines"]
        with open(os.path.join(out, "web-services.txt"), "w") as f:
            f.write("\n".join(lines) + "\n")
        checks.expect(run["rc"] == 0, "services in the page: script exit code %s" % run["rc"])

        photo_name = "Zevora Zevora_0.png"
        states = wait_downloads(b, [photo_name])
        photo = os.path.join(downloads, photo_name)
        data = open(photo, "rb").read() if states.get(photo_name) == "completed" and os.path.exists(photo) else b""
        size = png_size(data)
        if data:
            shutil.copy(photo, os.path.join(out, "web-photo-download.png"))
        colours = 0
        if size:
            from PIL import Image
            colours = len(Image.open(photo).convert("RGB").getcolors(1 << 24) or [])
        checks.expect(size == (540, 960) and colours > 500,
                      "photo: the result's photo arrives as a PNG download (%s, %s, %d colours)" %
                      (states.get(photo_name, "no download"), size and "%dx%d" % size, colours))

        # The tab the five stars opened, on its way to the store page (the machine has no network).
        def store_tab(session, method, params):
            info = params.get("targetInfo", {})
            return (method in ("Target.targetCreated", "Target.targetInfoChanged") and info.get("type") == "page"
                    and info.get("url", "").startswith(STORE_PAGE))
        tab = b.wait_event(store_tab, 15)
        refused = [l for l in lines if l.startswith("URL:")]
        checks.expect(tab is not None and not refused,
                      "store page: five stars open it in a new tab%s" % (" (%s)" % "; ".join(refused) if refused else ""))

        shown = page.evaluate("window.zvShown || []")
        logged = [l for l in lines if l.startswith("NOTIFICATIONS:")]
        checks.expect(len(shown) == 1 and shown[0][0] and not logged,
                      "notifications: with permission a due reminder is a page notification (%s%s)" %
                      (shown, "; logged: " + "; ".join(logged) if logged else ""))

        # The "event logs" link, clicked as a player would.
        link = page.evaluate("(function (r) { return [r.left + r.width / 2, r.top + r.height / 2]; })"
                             "(document.getElementById('logs').getBoundingClientRect())")
        page.mouse_click(*link)
        names = ["zevora-analytics.jsonl", "zevora-attribution.jsonl"]
        states = wait_downloads(b, names)
        for name, want in (("zevora-analytics.jsonl", "Save_Win_Result"), ("zevora-attribution.jsonl", None)):
            path = os.path.join(downloads, name)
            text = open(path, encoding="utf-8").read() if states.get(name) == "completed" and os.path.exists(path) else ""
            rows = []
            try:
                rows = [json.loads(l) for l in text.splitlines() if l.strip()]
            except ValueError:
                rows = []
            checks.expect(bool(rows) and (want is None or want in text),
                          "event logs link: %s downloads with its lines (%d JSON lines%s)" %
                          (name, len(rows), ", " + want if want and want in text else ""))
    finally:
        s.close()
        shutil.rmtree(profile, ignore_errors=True)
        shutil.rmtree(downloads, ignore_errors=True)

    # Without permission the reminder is a log line.
    profile = fresh_profile()
    s = Session(site, profile)
    try:
        run = s.run_script("services=sandbox&script=notify.zvs")
        logged = [l for l in run["lines"] if l.startswith("NOTIFICATIONS: reminder due: ")]
        told = "NOTIFICATIONS: the page may not show notifications - due reminders are written to the log" in run["lines"]
        checks.expect(run["rc"] == 0 and told and len(logged) == 1,
                      "notifications: without permission a due reminder is logged (rc %s, %s)" %
                      (run["rc"], "; ".join(logged) or "no line"))
    finally:
        s.close()
        shutil.rmtree(profile, ignore_errors=True)


# Cuts the save that carries the coins save_cut.zvs sets (123456, and what the stage earned
# since), right after IndexedDB
# was handed the new store file: ?zvcut=reload opens the page again there (as a plain play page), ?zvcut=hang stops
# the page's thread (the runner then kills the browser).
CUT_SAVE = """
(function () {
  var how = new URLSearchParams(location.search).get('zvcut');
  if (!how) return;
  var put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (value, key) {
    var request = put.apply(this, arguments);
    if (key === '/data/prefs.store' && !window.zvCut && value && ArrayBuffer.isView(value.contents) &&
        /MONEY_MONEY12[0-9]{4}[^0-9]/.test(new TextDecoder().decode(value.contents))) {
      window.zvCut = true;
      console.log('CUT: the save is on its way to IndexedDB');
      if (how === 'reload') location.replace(location.pathname);  // the page again, without the script
      if (how === 'hang') for (var until = performance.now() + 30000; performance.now() < until;) {}
    }
    return request;
  };
})();
"""


# The page's wall clock moved on by window.zvShift milliseconds (the game reads Date.now()).
SHIFT_CLOCK = """
(function () {
  var now = Date.now;
  window.zvShift = 0;
  Date.now = function () { return now.call(Date) + window.zvShift; };
})();
"""


def hidden_page(site, checks):
    """A page hidden behind another tab: the game takes the pause at once (it saves and schedules
    its reminders, as an app sent to the background does), and a reminder falling due while the
    page stays hidden is shown as the page's notification (the browser gives a hidden page no
    animation frames, so nothing of this may wait for one)."""
    profile = fresh_profile()
    s = Session(site, profile)
    try:
        b, page = s.browser, s.page
        b.send("Browser.grantPermissions", {"permissions": ["notifications"], "origin": site.address.rstrip("/")})
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": RECORD_NOTIFICATIONS + SHIFT_CLOCK})
        mark = len(b.events)
        page.send("Page.navigate", {"url": site.address})
        ready = b.wait_event(lambda ses, m, p: m == "Runtime.consoleAPICalled" and any(
            "first frame ready" in str(a.get("value", "")) for a in p.get("args", [])), 60, mark)
        time.sleep(3)
        other = b.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        b.send("Target.activateTarget", {"targetId": other})
        time.sleep(2)
        hidden = page.evaluate("document.visibilityState") == "hidden"
        text = page.evaluate("(function () { try { return FS.readFile('/data/notifications.json', "
                             "{encoding: 'utf8'}); } catch (e) { return ''; } })()") or ""
        try:
            schedule = json.loads(text) if text.strip() else []
        except ValueError:
            schedule = []
        checks.expect(ready is not None and hidden and len(schedule) > 0,
                      "hidden page: the pause is taken at once and the reminders are scheduled (%s, %d reminders)" %
                      ("hidden" if hidden else "still visible", len(schedule)))
        # Two days on: the reminders of the next two days are due, the page still hidden.
        page.evaluate("window.zvShift = 2 * 86400 * 1000")
        shown = []
        deadline = time.monotonic() + 30
        while not shown and time.monotonic() < deadline:
            time.sleep(1)
            shown = page.evaluate("window.zvShown || []")
        first = schedule[0]["title"] if schedule else None
        checks.expect(bool(shown) and shown[0][0] == first and page.evaluate("document.visibilityState") == "hidden",
                      "hidden page: a reminder falling due while it is hidden is a page notification (%s)" %
                      ([t for t, _ in shown] or "none"))
    finally:
        s.close()
        shutil.rmtree(profile, ignore_errors=True)


def prefs_dump(lines):
    for line in lines:
        if line.startswith("{") and '"screens"' not in line and '"ui"' not in line:
            try:
                return json.loads(line)
            except ValueError:
                pass
    return None


def store(site, checks, returning):
    """A damaged record is moved aside, not lost; a save cut off keeps the previous whole save."""
    # The coins the returning player has, as the page reads them.
    profile = fresh_profile(returning)
    s = Session(site, profile)
    try:
        kept = prefs_dump(s.run_script("script=after_reload.zvs")["lines"]) or {}
    finally:
        s.close()
    coins = kept.get("MONEY_MONEY")
    checks.expect(bool(coins) and "KEY_SAVE_CHARACTER" in kept, "store: a returning player's save (%s coins)" % coins)
    shutil.rmtree(profile, ignore_errors=True)

    # Damage two ways: the store file's bytes garbled (IDBFS loads it; the store finds the
    # checksum wrong), and a record that is no file at all (IDBFS cannot load it).
    damages = [("garbled bytes", None),
               ("a record that is neither file nor folder", "{timestamp: new Date(), mode: 0, contents: new Uint8Array([1, 2, 3])}")]
    for name, record in damages:
        profile = fresh_profile(returning)
        s = Session(site, profile)
        try:
            s.blank()
            before = idb_records(s.page)
            stored = before["/data/prefs.store"]["bytes"]
            if record is None:
                damaged = bytearray(stored)
                damaged[len(damaged) // 2] ^= 0x5a
                damaged = bytes(damaged)
                idb_put(s.page, "/data/prefs.store", "{timestamp: new Date(), mode: 33206, contents: "
                        "Uint8Array.from(atob('%s'), function (c) { return c.charCodeAt(0); })}" %
                        base64.b64encode(damaged).decode())
            else:
                idb_put(s.page, "/data/prefs.store", record)
            run = s.run_script("script=after_reload.zvs")
            lines = run["lines"]
            fresh = prefs_dump(lines) or {}
            told = [l for l in lines if "PREFS:" in l and "damaged" in l and "/data/prefs.store.damaged-1" in l]
            checks.expect(run["rc"] == 0 and told and "KEY_SAVE_CHARACTER" not in fresh and "MONEY_MONEY" not in fresh,
                          "store, %s: the game starts on the defaults and says so (%s)" %
                          (name, "; ".join(told) or "no line"))
            s.blank()
            after = idb_records(s.page)
            aside = after.get("/data/prefs.store.damaged-1", {})
            if record is None:
                whole = aside.get("bytes") == damaged
            else:
                whole = aside.get("bytes") == b"\x01\x02\x03" and "original" in aside
            others = sorted(k for k in before if k not in after)
            checks.expect(whole and not others,
                          "store, %s: the damaged record is kept beside the store%s" %
                          (name, " (lost: %s)" % ", ".join(others) if others else "" if whole else " (not found)"))
        finally:
            s.close()
            shutil.rmtree(profile, ignore_errors=True)

    # A save cut off while IndexedDB takes it: by a reload, and by the browser dying.
    for how in ("reload", "hang"):
        profile = fresh_profile(returning)
        s = Session(site, profile)
        cut = False
        try:
            s.page.send("Page.addScriptToEvaluateOnNewDocument", {"source": CUT_SAVE})
            mark = len(s.browser.events)
            s.page.send("Page.navigate", {"url": site.address + "?zvcut=%s&script=save_cut.zvs" % how})
            cut = s.browser.wait_event(lambda ses, m, p: m == "Runtime.consoleAPICalled" and any(
                "CUT:" in str(a.get("value", "")) for a in p.get("args", [])), 120, mark) is not None
            if how == "reload":
                # The reloaded page (a plain play page now) settles before the browser ends.
                time.sleep(4)
        finally:
            s.close()  # for "hang" this is the kill, with the page's thread still stopped
        s = Session(site, profile)
        try:
            run = s.run_script("script=after_reload.zvs")
            after = prefs_dump(run["lines"]) or {}
            damaged = [l for l in run["lines"] if "damaged" in l]
            money = after.get("MONEY_MONEY")
            # The stage earns while the script waits and the game saves that on its own, so a
            # whole save is the first visit's, one of those, or the cut one (once IndexedDB has
            # taken it); a killed browser never has the cut one.
            ok = cut and not damaged and "KEY_SAVE_CHARACTER" in after and isinstance(money, int) and money >= coins
            if how == "hang":
                ok = ok and money < 123456
            checks.expect(ok, "store, a save cut off by %s: the store holds a whole save (%s coins, before %s%s%s)" %
                          ("a reload" if how == "reload" else "the browser killed", money, coins,
                           "" if cut else "; the cut never came", "; " + "; ".join(damaged) if damaged else ""))
        finally:
            s.close()
            shutil.rmtree(profile, ignore_errors=True)
