"""Random play for the soak and kill tests: automation-script fragments that tap, drag and
pause their way through every screen of the game (docs/automation.md), from a seeded
random generator so that a run can be replayed from its seed."""

import os
import random
import shutil
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# Canvas units (1080 x 1920, origin lower left) of the buttons the fragments aim at; a tap
# that lands on nothing is harmless, so no fragment depends on what is on screen.
LEFT_CARD, RIGHT_CARD = (200, 772), (880, 772)
RESULT_NEXT, RESULT_STAGE, RESULT_PHOTO = (790, 250), (290, 250), (732, 475)
POPUP_OK = (540, 661)                  # the reward popup's OK, the boards' main button
# The popups' close buttons (reward OK, the boards' corner cross, the event board's cross),
# and the buy buttons of the slot panel.
POPUP_CLOSES = [(540, 661), (936, 1407), (936, 1715), (540, 560), (310, 672), (770, 672)]
ROSTER = (180, 410)                    # the waiting look's card on the idle stage
BOOSTS = [(510, 440), (730, 440), (950, 440)]
BUY_SLOT, NEXT_STAGE, IDLE_PLAY = (334, 140), (925, 1240), (730, 198)
STAGE_UNLOCK = (540, 1044)
EVENT_BUTTON = (126, 1622)


def build(preset, into):
    """Builds the game with a preset unless it is built already, and copies the executable and
    its content into `into`, so that a rebuild meanwhile does not change the game under the
    test. Returns the copied executable."""
    build_dir = os.path.join(ROOT, "build", preset)
    jobs = os.environ.get("ZEVORA_JOBS", "2")
    if not os.path.exists(os.path.join(build_dir, "build.ninja")):
        subprocess.run(["cmake", "--preset", preset], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", preset, "-j", jobs, "--target", "zevora"], cwd=ROOT,
                   check=True, stdout=subprocess.DEVNULL)
    bin_dir = os.path.join(into, "game")
    os.makedirs(bin_dir)
    shutil.copy2(os.path.join(build_dir, "zevora"), bin_dir)
    shutil.copytree(os.path.join(build_dir, "content"), os.path.join(bin_dir, "content"))
    return os.path.join(bin_dir, "zevora")


def tap(p, jitter=0, rng=None):
    x, y = p
    if jitter and rng:
        x += rng.randint(-jitter, jitter)
        y += rng.randint(-jitter, jitter)
    return "tap %d %d\n" % (x, y)


def level(rng):
    """A level: a card for each of the six kinds, then the finale."""
    s = ""
    for _ in range(6):
        s += "wait %.2f\n" % rng.uniform(1.2, 2.0)
        s += tap(rng.choice([LEFT_CARD, RIGHT_CARD]), 60, rng)
        s += "wait %.2f\n" % rng.uniform(1.0, 2.0)
    return s + "wait %.1f\n" % rng.uniform(4, 10)


def result(rng):
    """The result screen: taps during the count-up, the popups' buttons, then a way out."""
    s = ""
    for _ in range(rng.randint(0, 6)):
        s += tap((rng.randint(100, 980), rng.randint(600, 1700))) + "wait %.2f\n" % rng.uniform(0.05, 0.5)
    s += "wait %.1f\n" % rng.uniform(2, 8)
    for p in rng.sample(POPUP_CLOSES, 3):
        s += tap(p, 20, rng) + "wait 0.8\n"
    if rng.random() < 0.2:
        s += tap(RESULT_PHOTO) + "wait 0.5\n"
    s += tap(rng.choice([RESULT_NEXT, RESULT_STAGE])) + "wait 2.5\n"
    return s


def idle(rng):
    """The idle stage: place the waiting look, move a dancer, boosts, slots, other stages."""
    s = ""
    for _ in range(rng.randint(1, 5)):
        r = rng.random()
        if r < 0.3:
            x, y = rng.randint(150, 930), rng.randint(700, 1350)
            s += "press %d %d\nmove %d %d\nmove %d %d\nrelease\nwait 0.3\n" % (
                ROSTER + ((ROSTER[0] + x) // 2, (ROSTER[1] + y) // 2, x, y))
        elif r < 0.4:
            x, y = rng.randint(150, 930), rng.randint(700, 1350)
            s += "press %d %d\nmove %d %d\nmove %d %d\nrelease\nwait 0.3\n" % (
                x, y, x + 40, y + 20, rng.randint(150, 930), rng.randint(700, 1350))
        elif r < 0.6:
            s += tap(rng.choice(BOOSTS)) + "wait %.1f\n" % rng.uniform(0.3, 3)
        elif r < 0.7:
            s += tap(BUY_SLOT) + "wait 0.8\n" + tap(rng.choice(POPUP_CLOSES)) + "wait 0.8\n"
        elif r < 0.8:
            s += tap(NEXT_STAGE) + "wait 0.6\n" + tap(STAGE_UNLOCK, 40, rng) + "wait 0.6\n"
        elif r < 0.85:
            s += tap(EVENT_BUTTON) + "wait 1\n"
        else:
            for _ in range(rng.randint(1, 8)):
                s += tap((rng.randint(60, 1020), rng.randint(600, 1500))) + "wait 0.1\n"
        s += "wait %.1f\n" % rng.uniform(0.2, 4)
    if rng.random() < 0.3:
        s += tap(IDLE_PLAY) + "wait 2.5\n"
    return s


def chaos(rng):
    """Taps, drags and lifecycle events anywhere, on whatever screen is up."""
    s = ""
    for _ in range(rng.randint(1, 10)):
        r = rng.random()
        x, y = rng.randint(0, 1080), rng.randint(0, 1920)
        if r < 0.5:
            s += tap((x, y))
        elif r < 0.7:
            s += "press %d %d\n" % (x, y)
            for _ in range(rng.randint(1, 4)):
                s += "move %d %d\n" % (rng.randint(0, 1080), rng.randint(0, 1920))
            s += "release\n"
        elif r < 0.8:
            s += "app pause\nwait %.1f\napp resume\n" % rng.uniform(0, 5)
        elif r < 0.85:
            s += "app focus off\nwait %.1f\napp focus on\n" % rng.uniform(0, 2)
        elif r < 0.9:
            s += "frames %d\n" % rng.randint(1, 30)
        else:
            s += "wait %.2f\n" % rng.uniform(0, 2)
    return s


def closers(rng):
    """Every popup's close button, as a player who wants to get on would tap them."""
    return "".join(tap(p, 10, rng) + "wait 0.4\n" for p in rng.sample(POPUP_CLOSES, len(POPUP_CLOSES)))


def fragment(rng):
    """One random piece of play, weighted towards the game's own path."""
    s = rng.choices([level, result, idle, chaos], weights=[3, 3, 4, 3])[0](rng)
    return s + (closers(rng) if rng.random() < 0.5 else "")


def run_game(exe, data_dir, script_text, seed, extra=(), timeout=None, stdout=None, stderr=None):
    """Starts the headless game on a script; returns the Popen."""
    path = os.path.join(data_dir, "..", "script-%d.txt" % seed)
    with open(path, "w") as f:
        f.write(script_text)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    args = [exe, "--headless", "--data-dir", data_dir, "--seed", str(seed), "--script", path] + list(extra)
    return subprocess.Popen(args, stdout=stdout or subprocess.PIPE, stderr=stderr or subprocess.PIPE,
                            env=env, text=True)


def rng_for(seed):
    return random.Random(seed)


def die(text):
    print(text, file=sys.stderr)
    sys.exit(2)
