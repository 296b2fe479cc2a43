#!/usr/bin/env python3
"""Draws the designer's tool pictures into resources/bitmaps/ as RGBA PNGs:
NUMBER.png at 16 x 16 and, for tools, NUMBER_32.png at 32 x 32, each from one drawing
made of simple shapes on a 16-unit grid. Undrawn pixels are transparent and
light grey (C0C0C0), the colour the command bars leave undrawn. Commands the
desktop theme has pictures for get one here as well, for desktops without a
theme. Run it again after changing the drawings below."""
import math
import os
import struct
import zlib

INK = (40, 40, 48)
GREY = (120, 120, 128)
LIGHT = (214, 214, 220)
WHITE = (255, 255, 255)
BLUE = (38, 92, 176)
SKY = (130, 180, 235)
GREEN = (40, 150, 70)
RED = (200, 40, 40)
YELLOW = (242, 196, 40)
ORANGE = (230, 120, 30)
BROWN = (150, 100, 50)
HILITE = (52, 120, 214)
PALE = (255, 244, 200)


# Shapes: each is (hit(x, y) -> bool, colour); x and y in grid units, the
# pixel edges on whole numbers.
def rect(x0, y0, x1, y1, c):
    return (lambda x, y: x0 <= x < x1 and y0 <= y < y1, c)


def box(x0, y0, x1, y1, fill, edge=INK):
    return [rect(x0, y0, x1, y1, edge), rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, fill)]


def line(x0, y0, x1, y1, c, w=1.0):
    dx, dy = x1 - x0, y1 - y0
    n = dx * dx + dy * dy or 1e-9

    def hit(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / n))
        px, py = x0 + t * dx - x, y0 + t * dy - y
        return px * px + py * py <= (w / 2) ** 2
    return (hit, c)


def poly(points, c):
    def hit(x, y):
        inside = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return inside
    return (hit, c)


def disc(cx, cy, r, c):
    return (lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, c)


def arc(cx, cy, r, w, a0, a1, c):
    """A ring from angle a0 to a1 (degrees, counter-clockwise from east, y up)."""
    def hit(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > w / 2:
            return False
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return (a - a0) % 360 <= (a1 - a0) % 360
    return (hit, c)


def ring(cx, cy, r, w, c):
    return arc(cx, cy, r, w, 0, 359.999, c)


# Pieces the drawings share.
def page(x0=3, y0=1, x1=13, y1=15):
    return [poly([(x0, y0), (x1 - 3, y0), (x1, y0 + 3), (x1, y1), (x0, y1)], GREY),
            poly([(x0 + 1, y0 + 1), (x1 - 3.5, y0 + 1), (x1 - 1, y0 + 3.5), (x1 - 1, y1 - 1), (x0 + 1, y1 - 1)], WHITE),
            poly([(x1 - 3, y0), (x1, y0 + 3), (x1 - 3, y0 + 3)], LIGHT)]


def text_lines(x0, y0, x1, rows, c=GREY, step=2):
    return [rect(x0, y0 + step * k, x1 - (2 if k % 2 else 0), y0 + step * k + 1, c) for k in range(rows)]


def magnifier(cx=6.5, cy=6.5, r=4, c=INK):
    return [disc(cx, cy, r, SKY), ring(cx, cy, r, 1.6, c), line(cx + r * 0.7, cy + r * 0.7, cx + r * 1.9, cy + r * 1.9, c, 2.4)]


def plus(cx, cy, c=GREEN, s=3):
    return [rect(cx - s, cy - 1, cx + s, cy + 1, c), rect(cx - 1, cy - s, cx + 1, cy + s, c)]


def minus(cx, cy, c=RED, s=3):
    return [rect(cx - s, cy - 1, cx + s, cy + 1, c)]


def cross(cx, cy, c=RED, s=2.5):
    return [line(cx - s, cy - s, cx + s, cy + s, c, 1.8), line(cx - s, cy + s, cx + s, cy - s, c, 1.8)]


def star(cx, cy, r=3, c=YELLOW):
    pts = []
    for k in range(10):
        a = math.radians(90 + 36 * k)
        rr = r if k % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy - rr * math.sin(a)))
    return [poly(pts, c)]


def arrow(x0, y0, x1, y1, c=GREEN, w=1.6, head=3.0):
    a = math.atan2(y1 - y0, x1 - x0)
    bx, by = x1 - head * math.cos(a), y1 - head * math.sin(a)
    nx, ny = -math.sin(a) * head * 0.7, math.cos(a) * head * 0.7
    return [line(x0, y0, bx, by, c, w), poly([(x1, y1), (bx + nx, by + ny), (bx - nx, by - ny)], c)]


def curl(cx, cy, r, a0, a1, c, clockwise_head, head_at=None):
    """An arc with an arrow head at its a1 end (or at angle head_at)."""
    shapes = [arc(cx, cy, r, 1.8, a0, a1, c)]
    t = math.radians(a1 if head_at is None else head_at)
    ex, ey = cx + r * math.cos(t), cy - r * math.sin(t)
    # the head points along the arc's direction of travel
    d = -1 if clockwise_head else 1
    tx, ty = -math.sin(t) * d, -math.cos(t) * d
    nx, ny = math.cos(t), -math.sin(t)
    shapes.append(poly([(ex + tx * 3, ey + ty * 3), (ex + nx * 2.5, ey + ny * 2.5), (ex - nx * 2.5, ey - ny * 2.5)], c))
    return shapes


def grid(x0=1, y0=2, x1=15, y1=14, cols=3, rows=3, head=BLUE, mark=None):
    """A small table with a coloured header row; mark = ('row'|'col', index, colour)."""
    shapes = box(x0, y0, x1, y1, WHITE, GREY)
    shapes.append(rect(x0 + 1, y0 + 1, x1 - 1, y0 + 3, head))
    w, h = (x1 - x0) / cols, (y1 - y0 - 3) / (rows - 1 if rows > 1 else 1)
    if mark:
        kind, k, c = mark
        if kind == "row":
            shapes.append(rect(x0 + 1, y0 + 3 + h * (k - 1), x1 - 1, y0 + 3 + h * k, c))
        else:
            shapes.append(rect(x0 + w * k + (1 if k == 0 else 0), y0 + 1, x0 + w * (k + 1), y1 - 1, c))
    for k in range(1, cols):
        shapes.append(rect(round(x0 + w * k), y0 + 1, round(x0 + w * k) + 1, y1 - 1, GREY))
    for k in range(1, rows - 1):
        shapes.append(rect(x0 + 1, round(y0 + 3 + h * k), x1 - 1, round(y0 + 3 + h * k) + 1, GREY))
    return shapes


def control_box(x0, y0, x1, y1, fill=WHITE):
    return box(x0, y0, x1, y1, fill, INK)


def picture_frame(x0=1, y0=3, x1=15, y1=13):
    return (box(x0, y0, x1, y1, SKY, GREY) +
            [poly([(x0 + 1, y1 - 1), (x0 + 5, y1 - 6), (x0 + 8, y1 - 3), (x0 + 10, y1 - 5), (x1 - 1, y1 - 1)], GREEN),
             disc(x1 - 4, y0 + 3, 1.6, YELLOW)])


def folder(c=YELLOW):
    return [poly([(1, 3), (6, 3), (7, 5), (15, 5), (15, 14), (1, 14)], BROWN),
            poly([(2, 6), (14, 6), (14, 13), (2, 13)], c)]


def cursor(x, y, s=1.0):
    pts = [(0, 0), (0, 11), (3, 8), (5, 12.5), (7, 11.5), (5, 7.5), (9, 7.5)]
    return [poly([(x + px * s, y + py * s) for px, py in pts], INK),
            poly([(x + 1 * s, y + 2.4 * s), (x + 1 * s, y + 8.6 * s), (x + 3.2 * s, y + 6.5 * s),
                  (x + 5.4 * s, y + 10.8 * s), (x + 5.8 * s, y + 10.6 * s), (x + 3.8 * s, y + 6.5 * s),
                  (x + 6.6 * s, y + 6.5 * s)], WHITE)]


def ibeam(x, y0, y1, c=INK):
    return [rect(x, y0, x + 1, y1, c), rect(x - 1, y0, x + 2, y0 + 1, c), rect(x - 1, y1 - 1, x + 2, y1, c)]


def four_way(cx, cy, r, c=BLUE):
    return (arrow(cx, cy, cx + r, cy, c, 1.2, 2.2) + arrow(cx, cy, cx - r, cy, c, 1.2, 2.2) +
            arrow(cx, cy, cx, cy + r, c, 1.2, 2.2) + arrow(cx, cy, cx, cy - r, c, 1.2, 2.2))


def wand(tip):
    return [line(2, 14, 10, 6, INK, 2)] + star(11.5, 4.5, 3.5, YELLOW) + tip


def package():
    return [poly([(2, 6), (8, 3), (14, 6), (14, 13), (8, 15.5), (2, 13)], BROWN),
            poly([(2, 6), (8, 3), (14, 6), (8, 8.5)], (200, 150, 90)), rect(7.5, 8.5, 8.5, 15.5, (110, 70, 30))]


def spin(x, y0, y1, fill=LIGHT):
    mid = (y0 + y1) / 2
    return box(x, y0, x + 4, y1, fill, INK) + [
        poly([(x + 1.2, mid - 0.6), (x + 2, mid - 2.4), (x + 2.8, mid - 0.6)], INK),
        poly([(x + 1.2, mid + 0.6), (x + 2, mid + 2.4), (x + 2.8, mid + 0.6)], INK)]


def tree_diagram(top=BLUE, left=GREEN, right=GREEN):
    return ([rect(7.5, 5, 8.5, 8, INK), rect(3, 8, 13, 9, INK), rect(3, 8, 4, 10, INK), rect(12, 8, 13, 10, INK)] +
            box(5, 1, 11, 5, top, INK) + box(0.5, 10, 6.5, 14, left, INK) + box(9.5, 10, 15.5, 14, right, INK))


def selector(*extra):
    return grid(1, 1, 13, 12) + list(extra)


DRAWINGS = {
    # File
    101: page() + star(12, 4, 3.5),
    102: folder() + arrow(8, 12, 8, 1.5, BLUE, 1.8, 3),
    104: box(1, 1, 15, 15, BLUE, (20, 50, 110)) + [rect(4, 2, 12, 7, WHITE), rect(9, 3, 11, 6, BLUE),
                                                   rect(4, 10, 12, 15, LIGHT)],
    106: [rect(4, 1, 12, 6, WHITE), rect(4, 1, 12, 2, GREY)] + box(1, 5, 15, 12, LIGHT, GREY) +
         [rect(4, 10, 12, 15, WHITE), rect(4, 14, 12, 15, GREY), disc(12.5, 7.5, 0.8, GREEN)],
    107: page() + text_lines(5, 4, 11, 3) + magnifier(9, 9, 3.2),
    108: page() + [rect(5, 4, 6, 13, SKY), rect(10, 4, 11, 13, SKY), rect(5, 4, 11, 5, SKY), rect(5, 12, 11, 13, SKY)],
    121: picture_frame(1, 5, 13, 15) + arrow(14, 1, 9, 6, GREEN, 1.8, 3),
    1304: picture_frame(1, 5, 13, 15) + arrow(14, 1, 9, 6, GREEN, 1.8, 3),
    # Edit
    201: curl(8.5, 9, 5, 0, 150, BLUE, False),
    202: curl(7.5, 9, 5, 30, 180, BLUE, True, head_at=30),
    203: [line(4, 1, 10, 10, GREY, 1.6), line(12, 1, 6, 10, GREY, 1.6), ring(4.5, 12, 2.3, 1.4, RED), ring(11.5, 12, 2.3, 1.4, RED)],
    204: page(1, 1, 10, 11) + page(6, 5, 15, 15),
    205: box(2, 2, 14, 15, BROWN, (110, 70, 30)) + [rect(5, 1, 11, 4, GREY)] + page(5, 5, 14, 15),
    209: magnifier(),
    210: magnifier(6, 6, 3.5) + arrow(9, 13, 15, 13, GREEN, 1.6, 3),
    211: magnifier(6, 6, 3.5) + curl(11, 11, 3, 90, 270, GREEN, False),
    # View
    330: curl(8, 8, 5, 60, 330, GREEN, True),
    340: [rect(2, 3, 14, 4, GREY), rect(2, 8, 14, 9, GREY), rect(2, 13, 14, 14, GREY)] +
         box(4, 1, 7, 6, BLUE) + box(9, 6, 12, 11, BLUE) + box(5, 11, 8, 16, BLUE),
    # Insert: date, time and picture
    401: box(1, 2, 15, 15, WHITE, GREY) + [rect(2, 3, 14, 6, RED), rect(4, 1, 5, 4, INK), rect(11, 1, 12, 4, INK)] +
         [rect(x, y, x + 2, y + 2, GREY) for x in (3, 7, 11) for y in (8, 11.5)] + [rect(7, 8, 9, 10, BLUE)],
    402: [disc(8, 8, 7, WHITE), ring(8, 8, 6.5, 1.4, INK), rect(7.5, 3, 8.5, 8.5, INK), line(8, 8, 11.5, 8, INK, 1.2)],
    403: picture_frame(1, 1, 13, 11) + plus(12, 12, GREEN, 3),
    # Format: heavy, slanted and underlined lines of text.
    504: [rect(2, 3, 14, 6, INK), rect(2, 9, 11, 12, INK)],
    505: [poly([(5, 3), (15, 3), (13, 5), (3, 5)], INK), poly([(4, 9), (12, 9), (10, 11), (2, 11)], INK)],
    506: [rect(3, 3, 13, 5, INK), rect(3, 8, 11, 10, INK), rect(2, 12.5, 14, 14, BLUE)],
    # Window
    601: box(1, 1, 15, 8, WHITE, GREY) + [rect(2, 2, 14, 3, BLUE)] + box(1, 8, 15, 15, WHITE, GREY) + [rect(2, 9, 14, 10, BLUE)],
    602: box(1, 1, 8, 15, WHITE, GREY) + [rect(2, 2, 7, 3, BLUE)] + box(8, 1, 15, 15, WHITE, GREY) + [rect(9, 2, 14, 3, BLUE)],
    603: box(1, 1, 10, 9, WHITE, GREY) + [rect(2, 2, 9, 3, BLUE)] + box(3.5, 4, 12.5, 12, WHITE, GREY) +
         [rect(4.5, 5, 11.5, 6, BLUE)] + box(6, 7, 15, 15, WHITE, GREY) + [rect(7, 8, 14, 9, BLUE)],
    # Help
    701: [poly([(2, 2), (8, 3.5), (8, 15), (2, 13.5)], BLUE), poly([(14, 2), (8, 3.5), (8, 15), (14, 13.5)], SKY),
          rect(7.5, 3.5, 8.5, 15, INK)],
    703: [poly([(1, 2), (6, 3.5), (6, 13), (1, 11.5)], BLUE), poly([(11, 2), (6, 3.5), (6, 13), (11, 11.5)], SKY)] +
         magnifier(10, 9, 2.6),
    704: cursor(1, 1, 1.1) + [disc(12, 4.5, 3.5, BLUE), disc(12, 6.5, 0.8, WHITE), rect(11.3, 2, 12.7, 5, WHITE)],
    # Solution Set Selector
    901: selector() + star(12.5, 12.5, 3.5),
    902: selector() + [line(8, 15, 14.5, 8.5, YELLOW, 2.4), poly([(6.8, 15.8), (7.4, 13.4), (9.2, 15.2)], INK)],
    903: selector() + cross(12.5, 12.5, RED, 2.5),
    912: selector() + box(7, 10, 16, 16, WHITE, INK) + ibeam(11, 11, 15, BLUE),
    913: selector() + arrow(15, 6, 15, 15.5, GREEN, 1.6, 3.2),
    914: selector() + arrow(15, 15.5, 15, 6, BLUE, 1.6, 3.2),
    904: grid(1, 1, 15, 12, mark=("col", 1, PALE)) + [rect(6, 2, 10, 4, HILITE)] + box(5, 10, 15, 16, WHITE, INK) + ibeam(10, 11, 15, BLUE),
    905: grid(1, 1, 15, 13, mark=("col", 1, (190, 235, 200))) + plus(12.5, 13, GREEN, 2.5),
    906: grid(1, 1, 15, 13, mark=("col", 1, (250, 200, 200))) + cross(12.5, 13, RED, 2.2),
    907: grid(1, 1, 15, 13, mark=("row", 2, (190, 235, 200))) + plus(12.5, 13, GREEN, 2.5),
    908: grid(1, 1, 15, 13, mark=("row", 2, (250, 200, 200))) + cross(12.5, 13, RED, 2.2),
    # Decision tree tools
    1001: cursor(3, 1.5, 1.15),
    1002: control_box(1, 4, 11, 12) + plus(12, 12, GREEN, 3),
    1003: four_way(8, 8, 7, INK) + [disc(8, 8, 2, BLUE)],
    1004: control_box(4, 4, 12, 12, SKY) + four_way(8, 8, 7.5, INK),
    1005: control_box(1, 1, 7, 6, SKY) + control_box(9, 10, 15, 15, SKY) + control_box(1, 10, 6, 15, SKY) +
          four_way(11, 4.5, 4.5, INK),
    1006: control_box(1, 3, 11, 11) + cross(11.5, 11.5, RED, 3),
    1007: magnifier() + [rect(4.5, 6, 8.5, 7, INK), rect(6, 4.5, 7, 8.5, INK)],
    1008: magnifier() + [rect(4.5, 6, 8.5, 7, INK)],
    1009: control_box(0.5, 1, 6.5, 6, SKY) + control_box(9.5, 10, 15.5, 15, SKY) + arrow(4, 6, 10.5, 11, INK, 1.4, 3.5),
    1010: [rect(x, y, x + 1, y + 1, GREY) for x in range(1, 15, 2) for y in (1, 14)] +
          [rect(x, y, x + 1, y + 1, GREY) for y in range(1, 15, 2) for x in (1, 14)] +
          control_box(3, 3, 8, 7, SKY) + control_box(8, 9, 13, 13, SKY),
    1020: magnifier(9, 6.5, 3.5) + arrow(9, 13.5, 1, 13.5, GREEN, 1.6, 3),
    1021: control_box(5, 5, 11, 11, SKY) + arrow(4, 4, 0.5, 0.5, INK, 1.2, 2.6) + arrow(12, 4, 15.5, 0.5, INK, 1.2, 2.6) +
          arrow(4, 12, 0.5, 15.5, INK, 1.2, 2.6) + arrow(12, 12, 15.5, 15.5, INK, 1.2, 2.6),
    # The control kinds
    1030: control_box(2, 2, 14, 14) + [line(4.5, 8, 7, 11, GREEN, 2), line(7, 11, 12, 4.5, GREEN, 2)],
    1031: control_box(0.5, 4, 15.5, 12) + [rect(2.5, 7.5, 8, 8.5, GREY)] + box(10, 5, 15, 11, LIGHT, GREY) +
          [poly([(11, 7), (14, 7), (12.5, 9.5)], INK)],
    1032: control_box(0.5, 2, 15.5, 9) + [rect(2.5, 5, 8, 6, GREY)] + box(10, 3, 15, 8, LIGHT, GREY) +
          [poly([(11, 4.5), (14, 4.5), (12.5, 7)], INK),
           rect(2, 11, 8, 15, GREEN), disc(5, 11, 3, (90, 190, 120)), disc(5, 11, 2, GREEN)],
    1033: box(1, 4, 15, 13, LIGHT, INK) + [rect(2, 5, 14, 6, WHITE), rect(2, 11, 14, 12, GREY), rect(4, 8, 12, 9, INK)],
    1034: box(1, 4, 15, 13, LIGHT, INK) + [rect(2, 5, 14, 6, WHITE), rect(2, 11, 14, 12, GREY),
                                          line(5, 8.5, 7, 10.5, GREEN, 1.8), line(7, 10.5, 11, 6.5, GREEN, 1.8)],
    1035: [disc(8, 8, 7, BLUE), disc(8, 4.5, 1.3, WHITE), rect(7, 7, 9, 12.5, WHITE)],
    1036: control_box(1, 1, 15, 15) + [rect(2, 3, 12, 5, HILITE), rect(2, 5, 12, 7, WHITE), rect(2, 7, 12, 9, HILITE)] +
          text_lines(3, 3.5, 11, 5, GREY, 2)[2:3] + [rect(3, 11.5, 10, 12.5, GREY), rect(12, 2, 14, 14, LIGHT)] +
          [rect(3, 3.5, 10, 4.5, WHITE), rect(3, 7.5, 9, 8.5, WHITE)],
    1037: control_box(1, 1, 15, 15) + [rect(3, 3.5, 10, 4.5, GREY), rect(2, 6, 12, 9, HILITE), rect(3, 7, 10, 8, WHITE),
                                       rect(3, 10.5, 9, 11.5, GREY), rect(12, 2, 14, 14, LIGHT), rect(12, 3, 14, 7, GREY)],
    1038: control_box(1, 1, 15, 10) + [rect(3, 3, 10, 4, GREY), rect(2, 5, 12, 7, HILITE), rect(3, 5.5, 9, 6.5, WHITE),
                                       rect(12, 2, 14, 9, LIGHT)] +
          [rect(9, 11, 15, 15.5, GREEN), disc(12, 11, 3, (90, 190, 120)), disc(12, 11, 2, GREEN)],
    1039: control_box(0.5, 4, 12, 12) + [rect(3, 7.5, 5, 8.5, INK), rect(6, 6, 7, 10, INK), rect(8, 7.5, 10, 8.5, INK)] +
          spin(11.5, 3, 13),
    1040: [rect(1, 12, 15, 13, GREY), poly([(4, 9), (8, 9), (8, 13), (6, 15.5), (4, 13)], BLUE)] +
          control_box(2, 1, 11, 7) + [rect(4, 3.5, 9, 4.5, INK)] + spin(10.5, 1, 7),
    1041: [disc(8, 8, 6.5, WHITE), ring(8, 8, 6, 1.4, INK), disc(8, 8, 3, INK)],
    1042: control_box(0.5, 4, 12, 12) + [rect(2.5, 7.5, 5, 8.5, INK), rect(6, 9, 7, 10, INK), rect(8, 7.5, 10.5, 8.5, INK)] +
          spin(11.5, 3, 13),
    1043: [rect(1, 7.5, 15, 9.5, GREY), rect(1, 7.5, 15, 8, INK)] +
          [poly([(6, 3), (10, 3), (10, 10), (8, 13), (6, 10)], INK), poly([(7, 4), (9, 4), (9, 9.6), (8, 11.3), (7, 9.6)], BLUE)],
    1044: control_box(0.5, 4, 15.5, 12) + [rect(2.5, 7.5, 8, 8.5, GREY)] + ibeam(10, 5.5, 10.5, INK),
    1045: control_box(0.5, 0.5, 15.5, 15.5) + text_lines(2.5, 3, 11, 5, GREY, 2) + [rect(12, 1.5, 14.5, 14.5, LIGHT),
                                                                                 rect(12, 2.5, 14.5, 6, GREY)],
    # Line styles and control sizes
    1050: control_box(0.5, 1, 6, 6, SKY) + control_box(10, 10, 15.5, 15, SKY) + [line(5, 5.5, 11, 10.5, INK, 1.3)],
    1051: control_box(0.5, 1, 6, 6, SKY) + control_box(10, 10, 15.5, 15, SKY) + [rect(6, 3, 12.5, 4, INK), rect(12, 3, 13, 10, INK)],
    1052: control_box(0.5, 1, 6, 6, SKY) + control_box(10, 10, 15.5, 15, SKY) + [rect(3, 6, 4, 12.5, INK), rect(3, 12, 10, 13, INK)],
    1053: control_box(5, 6, 11, 10, SKY) + [rect(1, 14, 15, 15, GREY)],
    1054: control_box(3, 4, 13, 11, SKY) + [rect(1, 14, 15, 15, GREY)],
    1055: control_box(1, 1, 15, 12, SKY) + [rect(1, 14, 15, 15, GREY)],
    1101: [rect(k, 1, k + 1, 15, SKY) for k in (1, 5, 9, 13)] + [rect(1, k, 14, k + 1, SKY) for k in (1, 5, 9, 13)],
    1102: [rect(x, y, x + 1, y + 1, GREY) for x in (1, 5, 9, 13) for y in (1, 5, 9, 13)] + control_box(5, 5, 11, 11, SKY) +
          [disc(5.5, 5.5, 1.6, RED)],
    # Project
    1302: box(2, 2, 14, 14, RED, (130, 20, 20)),
    1303: [poly([(3, 1.5), (14, 8), (3, 14.5)], (20, 100, 40)), poly([(4.2, 3.6), (11.8, 8), (4.2, 12.4)], GREEN)],
    140: package() + arrow(12, 0.5, 12, 5, GREEN, 1.6, 2.6),
    1320: package() + box(8, 0.5, 15.5, 7, WHITE, BLUE) + [rect(9, 1.5, 14.5, 3, BLUE)],
    1321: package() + [disc(12, 4, 3.8, SKY), ring(12, 4, 3.6, 1, BLUE), rect(8.5, 3.5, 15.5, 4.5, BLUE), rect(11.5, 0.5, 12.5, 7.5, BLUE)],
    1400: wand([poly([(10, 10), (14, 10), (12, 12.5), (15, 12.5), (10, 16), (11.5, 13), (9, 13)], ORANGE)]),
    1401: wand(control_box(9, 10, 15.5, 15.5, SKY)),
    1402: wand([rect(11, 9, 12, 16, INK), poly([(12, 9), (16, 10.5), (12, 12)], RED)]),
    # The project explorer's nodes
    1: box(1, 4, 15, 14, (70, 110, 180), (30, 60, 120)) + [rect(6, 2, 10, 5, (30, 60, 120)), rect(7, 3, 9, 4, WHITE),
                                                         rect(2, 8, 14, 9, (30, 60, 120))],
    13: tree_diagram(),
    15: folder() + picture_frame(6, 8, 15.5, 15.5),
    16: picture_frame(),
    17: folder() + grid(6, 8, 15.5, 15.5, cols=2, rows=3),
    18: grid(1, 2, 15, 14),
    # The option and action trees' nodes
    21: tree_diagram(BLUE, SKY, SKY),
    22: [disc(8, 8, 6.5, GREEN), disc(8, 8, 3, WHITE)],
    23: [poly([(9, 0.5), (3, 9), (7.5, 9), (5.5, 15.5), (13, 6), (8.5, 6), (11, 0.5)], ORANGE)],
    24: [disc(8, 8, 7, BLUE), ring(8, 6.5, 2.6, 1.6, WHITE), rect(7.2, 8, 8.8, 10.5, WHITE), disc(8, 12.5, 1.1, WHITE)],
    "recent": [disc(8, 8, 7, WHITE), ring(8, 8, 6.5, 1.4, BLUE), rect(7.5, 3, 8.5, 8.5, INK), line(8, 8, 11, 10, INK, 1.2)],
}
MASK = (0xC0, 0xC0, 0xC0)
SAMPLES = 4


def render(shapes, scale):
    size = 16 * scale
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / scale
                    y = (py + (sy + 0.5) / SAMPLES) / scale
                    c = None
                    for hit, colour in shapes:
                        if hit(x, y):
                            c = colour
                    if c:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            if a == 0:
                row += bytes(MASK + (0,))
            else:
                rgb = (r // a, g // a, b // a)
                if rgb == MASK:
                    rgb = (0xC1, 0xC0, 0xC0)
                row += bytes(rgb + (a * 255 // (SAMPLES * SAMPLES),))
        rows.append(bytes(row))
    return size, rows


def png(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    folder_ = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "bitmaps")
    for name, shapes in DRAWINGS.items():
        for scale, suffix in ((1, ""), (2, "_32")):
            if suffix and not (isinstance(name, int) and name >= 100):
                continue
            with open(os.path.join(folder_, f"{name}{suffix}.png"), "wb") as f:
                f.write(png(*render(shapes, scale)))


if __name__ == "__main__":
    main()
