#!/usr/bin/env python3
"""Sizes the page window of a wizard whose page is taller than the window,
through the window manager (openbox), and turns the mouse wheel over the
page, with real input events (xdotool): the window manager may make the
window larger and maximise it but not smaller than designed, the page
shows more of itself in the larger page host, a wheel notch scrolls it by
three lines (3 x 305 twips) in either size, and Next is pressed where the
new layout puts it.

    SizeAndWheel.py PROBE WIZARD SHOTS_DIR

Run it under a virtual display (scripts/with-display.sh); it leaves a screenshot of every step in SHOTS_DIR.
"""
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from DriveExample import Failure, drive_window, px, run  # noqa: E402

TITLE = "Tall page"
DESIGNED = (539, 338)  # the client area as designed, in pixels
DESIGN_TWIPS = (8085, 5070)
HOST = (2880, 1560, 4935, 2535)  # the page host as designed, in twips
NEXT = (5188, 4455 + 120, 1092, 312)
NOTCH = round(3 * 305 / 15)  # three lines of the page's scroll bar, in pixels


def geometry(window_id):
    info = run("xwininfo", "-id", window_id)
    get = lambda key: int(next(l for l in info.splitlines() if key in l).split(":")[1])
    return (get("Absolute upper-left X"), get("Absolute upper-left Y"), get("Width"), get("Height"))


def size_hints(window_id):
    """The minimum and maximum sizes the program gives the window manager."""
    hints = run("xprop", "-id", window_id, "WM_NORMAL_HINTS")
    found = {}
    for line in hints.splitlines():
        for kind in ("minimum", "maximum"):
            if "program specified %s size" % kind in line:
                w, _, h = line.split(":")[1].split()
                found[kind] = (int(w), int(h))
    return found.get("minimum"), found.get("maximum")


def scaled(rect, client):
    """A rectangle of the design in twips, scaled to a client area of pixels."""
    fx, fy = client[0] * 15 / DESIGN_TWIPS[0], client[1] * 15 / DESIGN_TWIPS[1]
    left, top, width, height = rect
    return px(left * fx), px(top * fy), px(width * fx), px(height * fy)


def shift(before, after, area):
    """How far the content of the area moved up from one picture to the next:
    the offset at which the rows of the second are those of the first."""
    left, top, width, height = area
    rows = range(top, top + height)
    for dy in range(0, height // 2):
        if all(after[y][left:left + width] == before[y + dy][left:left + width] for y in rows if y + dy < top + height):
            return dy
    return None


class Drive:
    def __init__(self, probe, window):
        self.probe, self.window, self.failures = probe, window, []

    def expect(self, ok, what):
        print("%-60s %s" % (what, "ok" if ok else "FAILED"))
        if not ok:
            self.failures.append(what)

    def client(self):
        x, y, w, h = geometry(self.window.id)
        self.window.x, self.window.y = x, y
        return w, h

    def wait_for_size(self, test, what):
        """Waits for a size the test accepts, then until the window has drawn
        itself and neither its size nor its place moved meanwhile: the window
        manager may move the window after it resized it."""
        for _ in range(50):
            size = self.client()
            if test(size):
                place = (self.window.x, self.window.y)
                self.settle(what)
                if self.client() == size and (self.window.x, self.window.y) == place:
                    return size
                continue
            time.sleep(0.1)
        raise Failure("%s: the window is %dx%d" % (what, *self.client()))

    def settle(self, what):
        """Waits until the window has drawn itself: two pictures alike."""
        last = None
        for _ in range(20):
            time.sleep(0.3)
            png = os.path.join(self.window.shots, "settle.png")
            run("import", "-window", self.window.id, png)
            now = open(png, "rb").read()
            os.remove(png)
            if now == last:
                return
            last = now
        raise Failure("%s: the window keeps changing" % what)

    def page_area(self, client):
        """The inside of the page host without its scroll bar, in pixels."""
        left, top, width, height = scaled(HOST, client)
        return left + 6, top + 6, width - 17 - 16, height - 12

    def wheel(self, client, name):
        """A notch down over the page, then one up: the page moves by three
        lines and back."""
        w = self.window
        left, top, width, height = self.page_area(client)
        before = w.shot(name + "-before-wheel")
        run("xdotool", "mousemove", str(w.x + left + 10), str(w.y + top + height // 3), "sleep", "0.2", "click", "5")
        self.settle(name + " wheel")
        after = w.shot(name + "-wheel-down")
        moved = shift(before, after, (left, top, width, height))
        self.expect(moved == NOTCH, "%s: a notch down scrolls the page %s px (%s px)" % (name, NOTCH, moved))
        run("xdotool", "click", "4")
        self.settle(name + " wheel")
        back = w.shot(name + "-wheel-up")
        self.expect(shift(before, back, (left, top, width, height)) == 0, "%s: a notch up scrolls it back" % name)
        return before

    def run(self):
        w = self.window
        minimum, maximum = size_hints(w.id)
        self.expect(minimum == DESIGNED, "the window manager's minimum is the designed size (%s)" % (minimum,))
        self.expect(maximum is None or maximum[0] > DESIGNED[0], "and no maximum holds it there (%s)" % (maximum,))
        client = self.client()
        self.expect(client == DESIGNED, "the window opens at its designed size (%dx%d)" % client)
        self.wheel(client, "designed")

        # Larger, through the window manager: the host grows with the window
        # and shows the page further down.
        run("xdotool", "windowsize", w.id, "800", "500")
        client = self.wait_for_size(lambda s: s == (800, 500), "resized to 800x500")
        rows = self.wheel(client, "resized")
        old_bottom = scaled(HOST, DESIGNED)[1] + scaled(HOST, DESIGNED)[3]
        left, top, width, height = self.page_area(client)
        below = [x for y in range(old_bottom + 4, top + height) for x in range(left, left + width) if rows[y][x] < 110]
        self.expect(len(below) > 50, "the larger host shows more of the page (%d dark pixels below the old bottom)"
                    % len(below))
        host = scaled(HOST, client)
        self.expect(any(rows[y][x] < 110 for y in range(top, top + height)
                        for x in range(scaled(HOST, DESIGNED)[0] + scaled(HOST, DESIGNED)[2], host[0] + host[2] - 17)),
                    "the page's column widens into the larger host")

        # Smaller than designed the window manager does not make it.
        run("xdotool", "windowsize", w.id, "300", "200")
        time.sleep(1)
        self.settle("shrunk")
        client = self.client()
        w.shot("smallest")
        self.expect(client == DESIGNED, "the smallest the window gets is its designed size (%dx%d)" % client)

        if shutil.which("wmctrl"):
            run("wmctrl", "-i", "-r", w.id, "-b", "add,maximized_vert,maximized_horz")
            client = self.wait_for_size(lambda s: s[0] > 1000, "maximised")
            w.shot("maximised")
            print("maximised to %dx%d" % client)
        # Next where the layout puts it for the window's size.
        left, top, width, height = scaled(NEXT, client)
        w.click(left + width // 2, top + height // 2)
        try:
            self.probe.expect_line("EVENT 2 Next")
            self.expect(True, "Next is where the layout put it")
        except Failure:
            self.expect(False, "Next is where the layout put it")
        w.shot("next")


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    program, wizard, shots = sys.argv[1:4]

    def steps(probe, window):
        drive = Drive(probe, window)
        drive.run()
        return drive.failures

    return drive_window(program, wizard, shots, TITLE, ("xdotool", "xwininfo", "xprop", "import", "convert", "openbox"),
                        steps, "the window sizes and the page scrolls as it should")


if __name__ == "__main__":
    sys.exit(main())
