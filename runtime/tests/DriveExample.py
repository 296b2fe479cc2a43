#!/usr/bin/env python3
"""Drives the example wizard's real window with real input events (xdotool on
an X display, a window manager when one is installed): a click that ticks
the box, Next and Back, an arrow key in the list that has the focus, a click on
a tick of the slide and its arrow keys. At every step it checks that the
page shows the values the model holds, as a calling program (wizard_probe)
reads them from the served runvale3.

With the scenario "speed" it drives a continuous slide instead: a click on
its track, arrow keys, Next and Back.

    DriveExample.py PROBE WIZARD SHOTS_DIR [holiday|speed]

Run it under a virtual display (scripts/with-display.sh); it leaves a screenshot of every step in SHOTS_DIR.
"""
import os
import queue
import shutil
import subprocess
import sys
import threading
import time

TWIPS = 15.0
TITLES = {"holiday": "Holiday planner", "speed": "Speed test"}
# The page window's parts, in twips of its client area (frmView).
HOST = (2880, 1560, 4935, 2535)  # the page host: left, top, width, height
NAV_TOP, NAV_BUTTON = 4455 + 120, (1092, 312)
NEXT_LEFT, BACK_LEFT = 5188, 4046


class Failure(Exception):
    pass


def px(twips):
    return int(round(twips / TWIPS))


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


class Probe:
    """The calling program: its EVENT lines and its answers to "values"."""

    def __init__(self, program, wizard):
        env = dict(os.environ)
        # The served process's display libraries keep buffers until exit.
        env["LSAN_OPTIONS"] = "detect_leaks=0"
        env.pop("QT_QPA_PLATFORM", None)  # the real display
        self.proc = subprocess.Popen([program, wizard], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, env=env)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        self.expect_line("STARTED", 30)

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def next_line(self, timeout):
        try:
            line = self.lines.get(timeout=timeout)
        except queue.Empty:
            raise Failure("the calling program said nothing for %s s" % timeout)
        if line is None:
            raise Failure("the calling program ended")
        return line

    def expect_line(self, wanted, timeout=10):
        end = time.time() + timeout
        while True:
            line = self.next_line(max(0.1, end - time.time()))
            if line == wanted:
                return
            if time.time() > end:
                raise Failure("no line %r" % wanted)

    def values(self):
        self.proc.stdin.write("values\n")
        self.proc.stdin.flush()
        current, model, page = None, {}, {}
        while True:
            line = self.next_line(10)
            if line.startswith("EVENT"):
                continue
            if line == "END":
                return current, model, page
            kind, _, rest = line.partition(" ")
            if kind == "VALUES":
                current = int(rest)
            else:
                name, _, value = rest.partition("=")
                (model if kind == "MODEL" else page)[name] = value

    def close(self):
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()


class Window:
    """The page window on the display, reached with real input events."""

    def __init__(self, shots, title):
        self.shots = shots
        self.step = 0
        out = run("xdotool", "search", "--sync", "--onlyvisible", "--name", "^%s$" % title)
        self.id = out.split()[0]
        info = run("xwininfo", "-id", self.id)
        get = lambda key: int(next(l for l in info.splitlines() if key in l).split(":")[1])
        self.x, self.y = get("Absolute upper-left X"), get("Absolute upper-left Y")
        run("xdotool", "windowactivate", "--sync", self.id) if shutil.which("openbox") else None

    def click(self, x, y):
        """A click at a point of the client area, in its pixels."""
        run("xdotool", "mousemove", str(self.x + x), str(self.y + y), "sleep", "0.1", "click", "1")
        time.sleep(0.4)

    def key(self, name):
        run("xdotool", "key", name)
        time.sleep(0.4)

    def button(self, left):
        self.click(px(left + NAV_BUTTON[0] / 2), px(NAV_TOP + NAV_BUTTON[1] / 2))

    def shot(self, name):
        """The client area as rows of grey levels; saved as a picture too."""
        self.step += 1
        png = os.path.join(self.shots, "%02d-%s.png" % (self.step, name))
        run("import", "-window", self.id, png)
        width, height = (int(v) for v in run("identify", "-format", "%w %h", png).split())
        grey = subprocess.run(["convert", png, "-colorspace", "gray", "-depth", "8", "gray:-"], check=True,
                              capture_output=True).stdout
        return [grey[r * width:(r + 1) * width] for r in range(height)]

    def host_ink(self, rows):
        """The dark pixels inside the page host, as (x, y) in the client area."""
        left, top, width, height = (px(v) for v in HOST)
        return [(x, y) for y in range(top, min(top + height, len(rows)))
                for x in range(left, min(left + width, len(rows[y]))) if rows[y][x] < 110]


def centre(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return (min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2


def tick_marks(ink):
    """The x of each tick mark under a slider and the row they start on: the
    first run of three rows whose dark pixels all stand alone."""
    by_row = {}
    for x, y in ink:
        by_row.setdefault(y, set()).add(x)
    for y in sorted(by_row):
        rows = [by_row.get(y + i, set()) for i in range(3)]
        marks = sorted(rows[0])
        if len(marks) >= 2 and all(r == rows[0] for r in rows) and all(b - a > 2 for a, b in zip(marks, marks[1:])):
            return marks, y
    raise Failure("no tick marks on the page")


def groove(ink_rows, window):
    """The first slider groove in the page host: the x where it starts and
    ends and a row inside it, found as the first long run of darker pixels."""
    left, top, width, height = (px(v) for v in HOST)
    for y in range(top, min(top + height, len(ink_rows))):
        row, run_start = ink_rows[y], None
        for x in range(left, min(left + width, len(row))):
            if row[x] < 170:
                run_start = x if run_start is None else run_start
                if x - run_start >= 100:
                    end = x
                    while end + 1 < len(row) and row[end + 1] < 170:
                        end += 1
                    return run_start, end, y + 2
            else:
                run_start = None
    raise Failure("no slider on the page")


def groove_above(rows, x, y):
    """The row inside the slider's groove above a tick mark: just above the
    groove's lower edge, the first darker line over the mark."""
    for up in range(y - 2, max(0, y - 40), -1):
        if rows[up][x] < 170:
            return up - 2
    raise Failure("no slider above the tick marks")


TRUTHS = {"0": "False", "False": "False", "-1": "True", "1": "True", "True": "True"}


def same(a, b):
    return TRUTHS.get(a, a) == TRUTHS.get(b, b)


class Drive:
    def __init__(self, probe, window):
        self.probe, self.window, self.failures = probe, window, []

    def check(self, what, current, shown):
        """The page is that of decision current, it shows each answer given in
        shown, and every answer it shows that the model holds a value for is
        that value."""
        at, model, page = self.probe.values()
        problems = []
        if at != current:
            problems.append("the page is that of decision %s, not %s" % (at, current))
        for name, value in shown.items():
            if not same(page.get(name), value):
                problems.append("%s shows %r, not %r" % (name, page.get(name), value))
        for name, value in page.items():
            if name not in shown and model.get(name) and not same(model[name], value):
                problems.append("%s shows %r where the model holds %r" % (name, value, model[name]))
        print("%-40s page %s; model %s" % (what, page, {k: v for k, v in model.items() if v}))
        for p in problems:
            self.failures.append("%s: %s" % (what, p))
            print("  FAILED: " + p)
        return model

    def model_holds(self, model, what, values):
        for name, value in values.items():
            if not same(model.get(name), value):
                self.failures.append("%s: the model holds %s=%r, not %r" % (what, name, model.get(name), value))
                print("  FAILED: the model holds %s=%r, not %r" % (name, model.get(name), value))

    def next(self, name):
        self.window.button(NEXT_LEFT)
        self.probe.expect_line("EVENT 2 Next")
        self.window.shot(name)

    def back(self, name):
        self.window.button(BACK_LEFT)
        self.probe.expect_line("EVENT 2 Back")
        self.window.shot(name)

    def run_holiday(self):
        w = self.window
        rows = w.shot("beach")
        self.check("first page", 1, {"Beach": "False"})

        ink = w.host_ink(rows)
        if not ink:
            raise Failure("the first page shows no check box")
        w.click(*centre(ink))
        w.shot("beach-ticked")
        self.check("a click ticks the box", 1, {"Beach": "True"})

        self.next("season")
        model = self.check("Next to the season", 2, {"Season": "Spring"})
        self.model_holds(model, "Next stored the tick", {"Beach": "True"})
        # The page's list has the focus after the click on Next.
        w.key("Down")
        w.shot("season-down")
        self.check("Down in the list", 2, {"Season": "Summer"})

        self.next("budget")
        model = self.check("Next to the budget", 3, {"Budget": "100"})
        self.model_holds(model, "Next stored the season", {"Season": "Summer"})

        rows = self.next_rows("nights")
        self.check("Next to the nights", 4, {"Nights": "Weekend"})
        marks, y = tick_marks(w.host_ink(rows))
        if len(marks) != 3:
            raise Failure("the slide shows %d ticks, not 3" % len(marks))
        # A click on the groove above the mark steps the thumb one tick
        # towards it.
        w.click(marks[1], groove_above(rows, marks[1], y))
        rows = self.moved(rows, "nights-tick")
        self.check("a click on the middle tick", 4, {"Nights": "A week"})
        w.key("Right")
        rows = self.moved(rows, "nights-right")
        self.check("Right on the slide", 4, {"Nights": "Two weeks"})
        w.key("Left")
        rows = self.moved(rows, "nights-left")
        self.check("Left on the slide", 4, {"Nights": "A week"})

        self.next("name")
        model = self.check("Next to the name", 5, {})
        self.model_holds(model, "Next stored the nights", {"Nights": "A week"})

        self.back("nights-again")
        self.check("Back to the nights", 4, {"Nights": "A week"})
        self.back("budget-again")
        self.check("Back to the budget", 3, {"Budget": "100"})
        self.back("season-again")
        self.check("Back to the season", 2, {"Season": "Summer"})
        self.back("beach-again")
        self.check("Back to the beach", 1, {"Beach": "True"})

    def run_speed(self):
        w = self.window
        rows = w.shot("speed")
        self.check("first page", 1, {"Speed": "0.5"})
        x0, x1, y = groove(rows, w)
        # A click on the track right of the thumb moves it one step; an arrow
        # key moves it one step too, and Right then Left comes back.
        w.click(x0 + (x1 - x0) * 3 // 4, y)
        rows = self.moved(rows, "speed-track")
        self.check("a click on the track", 1, {"Speed": "1.5"})
        w.key("Right")
        rows = self.moved(rows, "speed-right")
        self.check("Right on the slide", 1, {"Speed": "2.5"})
        w.key("Left")
        rows = self.moved(rows, "speed-left")
        self.check("Left on the slide", 1, {"Speed": "1.5"})
        self.next("driver")
        model = self.check("Next to the driver", 2, {})
        self.model_holds(model, "Next stored the speed", {"Speed": "1.5"})
        self.back("speed-again")
        self.check("Back to the speed", 1, {"Speed": "1.5"})

    def moved(self, before, name):
        """The picture after an input that moves the thumb: the page host
        must look different."""
        after = self.window.shot(name)
        if self.window.host_ink(after) == self.window.host_ink(before):
            self.failures.append("%s: the window shows no change" % name)
            print("  FAILED: %s: the window shows no change" % name)
        return after

    def next_rows(self, name):
        self.window.button(NEXT_LEFT)
        self.probe.expect_line("EVENT 2 Next")
        return self.window.shot(name)


def main():
    if len(sys.argv) not in (4, 5) or (len(sys.argv) == 5 and sys.argv[4] not in TITLES):
        print(__doc__)
        return 2
    program, wizard, shots = sys.argv[1:4]
    scenario = sys.argv[4] if len(sys.argv) == 5 else "holiday"

    def steps(probe, window):
        drive = Drive(probe, window)
        getattr(drive, "run_" + scenario)()
        return drive.failures

    return drive_window(program, wizard, shots, TITLES[scenario], ("xdotool", "xwininfo", "import", "convert"), steps,
                        "every step shows what the model holds")


def drive_window(program, wizard, shots, title, tools, steps, done):
    """Starts the wizard from the calling program, under a window manager
    when one is installed, and runs steps(probe, window), which gives the
    failures it found; returns the script's exit status. done says what a
    run without failures showed."""
    for tool in tools:
        if not shutil.which(tool):
            print("needs %s (scripts/install-deps.sh installs it)" % tool)
            return 1
    os.makedirs(shots, exist_ok=True)
    for old in os.listdir(shots):  # the pictures of an earlier run
        if old.endswith(".png"):
            os.remove(os.path.join(shots, old))
    manager = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) \
        if shutil.which("openbox") else None
    time.sleep(0.5 if manager else 0)
    probe = None
    try:
        probe = Probe(program, wizard)
        failures = steps(probe, Window(shots, title))
        if failures:
            print("%d failures; the pictures are in %s" % (len(failures), shots))
            return 1
        print("%s; the pictures are in %s" % (done, shots))
        return 0
    except Failure as e:
        print("FAILED: %s; the pictures are in %s" % (e, shots))
        return 1
    finally:
        if probe:
            probe.close()
        if manager:
            manager.terminate()
            manager.wait()


if __name__ == "__main__":
    sys.exit(main())
